#include "platform/qt/message_box.h"

#include <QMessageBox>

namespace kiro::platform::qt {

void show_message_box(QWidget* parent, const QString& prompt) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kMessageBoxTitle), prompt,
                    QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace kiro::platform::qt

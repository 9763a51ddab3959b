// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/message_box.h"

#include "platform/qt/text.h"

#include <QMessageBox>
#include <QtGlobal>

namespace kiro::platform::qt {

void show_message_box(QWidget* parent, const QString& prompt, const QString& spoken_name) {
    QMessageBox box(QMessageBox::NoIcon, qtext(kMessageBoxTitle), prompt, QMessageBox::Ok, parent);
    if (!spoken_name.isEmpty()) {
        box.setAccessibleName(spoken_name);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From Orca 48 on a dialog's description is read in place of its labels,
    // and Orca 51 reads none of this box's labels: the prompt as the
    // description is said once by both. Orca 43 reads the labels and the
    // description too, so before Qt 6.8, which comes with Orca 48 (Debian
    // 13), the label alone says it.
    box.setAccessibleDescription(prompt);
#endif
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace kiro::platform::qt

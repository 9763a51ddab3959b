// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/message_box.h"

#include "platform/qt/text.h"

#include <QMessageBox>

namespace kiro::platform::qt {

// Builds the box on the stack and runs it in a nested event loop, so the caller resumes only once
// it closes.
void show_message_box(QWidget* parent, const QString& prompt, const QString& spoken_name) {
    QMessageBox box(QMessageBox::NoIcon, qtext(kMessageBoxTitle), prompt, QMessageBox::Ok, parent);
    if (!spoken_name.isEmpty()) {
        box.setAccessibleName(spoken_name);
    }
    // Holds back input to the application's other windows, with or without a parent.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace kiro::platform::qt

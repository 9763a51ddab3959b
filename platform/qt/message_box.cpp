// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/message_box.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QtGlobal>

#include "platform/qt/text.h"

namespace kiro::platform::qt {

namespace {

// Another X client can destroy a box's window. Qt is not told of it and the
// modal box would wait for a window that is gone, blocking the program:
// such a box ends as if dismissed. Qt's own later requests on the window
// then fail, as is expected, and are not reported.
class GoneWindows final : public QAbstractNativeEventFilter {
  public:
    static GoneWindows& watch() {
        static GoneWindows windows;
        return windows;
    }

    void open(QDialog& box) {
        box_ = &box;
        window_ = static_cast<xcb_window_t>(box.winId());
    }
    void closed() {
        box_ = nullptr;
        window_ = 0;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7f;
        if (kind == XCB_DESTROY_NOTIFY) {
            const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (window_ != 0 && destroyed->window == window_) {
                gone_ = window_;
                QMetaObject::invokeMethod(box_, &QDialog::reject, Qt::QueuedConnection);
            }
            return false;
        }
        if (kind == 0) {
            const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event);
            return gone_ != 0 && error->resource_id == gone_;
        }
        return false;
    }

  private:
    GoneWindows() {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            app->installNativeEventFilter(this);
        }
    }

    QPointer<QDialog> box_;
    xcb_window_t window_ = 0;
    xcb_window_t gone_ = 0;  // the last box destroyed so: its errors come before another opens
};

}  // namespace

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
    GoneWindows& watch = GoneWindows::watch();
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        watch.open(box);
    }
    box.exec();
    watch.closed();
}

}  // namespace kiro::platform::qt

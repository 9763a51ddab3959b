// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/gone_windows.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace kiro::platform::qt {

namespace {

class GoneWindows final : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        // The type says what `message` points to; the cast below holds for this one alone.
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks an event sent by another client, so it is masked off before
        // comparing.
        const int kind = event->response_type & 0x7f;
        if (kind == XCB_DESTROY_NOTIFY) {
            const xcb_window_t id =
                reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
            // The handle is tested before winId(), which would otherwise create a native window
            // for one that has none.
            for (QWindow* window : QGuiApplication::topLevelWindows()) {
                // Only a window Qt still has: one Qt destroyed itself has none.
                if (window->handle() != nullptr && window->winId() == id) {
                    // Noted before the close is queued, so that errors from requests the close
                    // makes are already recognised.
                    gone_ = id;
                    // Queued, so the close runs from the event loop after this filter has
                    // returned; the QPointer turns null if the window is deleted meanwhile.
                    QMetaObject::invokeMethod(
                        window,
                        [window = QPointer<QWindow>(window)] {
                            if (window) {
                                window->close();
                            }
                        },
                        Qt::QueuedConnection);
                }
            }
            return false;
        }
        // Kind 0 is an X error, not an event. Returning true keeps it from Qt.
        if (kind == 0) {
            // The last window destroyed so: its errors come before another goes.
            const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event);
            // Without the zero test, an error with resource 0 would be swallowed before any window
            // was destroyed.
            return gone_ != 0 && error->resource_id == gone_;
        }
        return false;
    }

  private:
    xcb_window_t gone_ = 0;
};

}  // namespace

void close_windows_others_destroy() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    // Static because the application keeps only a pointer to the filter.
    static GoneWindows watch;  // for the program's life
    qGuiApp->installNativeEventFilter(&watch);
}

}  // namespace kiro::platform::qt

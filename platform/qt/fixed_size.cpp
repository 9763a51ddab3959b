// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/fixed_size.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace kiro::platform::qt {

namespace {

// Holds a window at one size. Fixing the size sets its limits, and an event filter takes the
// window back out of the maximized or full-screen state whenever it enters one.
constexpr Qt::WindowStates kResizedStates = Qt::WindowFullScreen | Qt::WindowMaximized;

class SizeKeeper final : public QObject {
  public:
    explicit SizeKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
            (window_.windowState() & kResizedStates)) {
            // Once the change is through, not from inside its notification.
            QTimer::singleShot(0, &window_, [window = &window_] {
                // Clears just these two bits, so a minimized window stays minimized.
                window->setWindowState(window->windowState() & ~kResizedStates);
            });
        }
        // False lets the event go on to the window as usual.
        return false;
    }

  private:
    QWidget& window_;
};

}  // namespace

void set_fixed_size(QWidget& window, QSize size) {
    window.setFixedSize(size);
    // The window is its QObject parent and deletes it.
    new SizeKeeper(window);
}

}  // namespace kiro::platform::qt

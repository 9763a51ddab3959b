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
        if (watched == &window_ &&
            (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)) {
            // Once the change is through, not from inside its notification.
            QTimer::singleShot(0, &window_, [this] { restore(); });
        }
        return false;
    }

  private:
    // icewm and fluxbox leave a window at the screen's size once it is no
    // longer full screen: the window asks for its own size back.
    void restore() {
        if (window_.windowState() & kResizedStates) {
            window_.setWindowState(window_.windowState() & ~kResizedStates);
        } else if (window_.size() != window_.minimumSize() &&
                   window_.minimumSize() == window_.maximumSize()) {
            window_.resize(window_.minimumSize());
        }
    }

    QWidget& window_;
};

}  // namespace

void set_fixed_size(QWidget& window, QSize size) {
    window.setFixedSize(size);
    // The window is its QObject parent and deletes it.
    new SizeKeeper(window);
}

}  // namespace kiro::platform::qt

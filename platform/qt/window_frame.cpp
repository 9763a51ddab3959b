#include "platform/qt/window_frame.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kiro::platform::qt {

namespace {

// Only X11 lets a program place its windows and name their states.
xcb_connection_t* x11_connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Where a frame of this size stands in the middle of the window's screen.
QPoint centred_frame_position(const QWidget& window, QSize frame) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return window.frameGeometry().topLeft();
    }
    QRect placed({}, frame);
    placed.moveCenter(screen->availableGeometry().center());
    return placed.topLeft();
}

// Centres the window again whenever it has a frame of another size than the
// one it was centred with: the window manager tells the frame's size as it
// maps the window, or later.
class FrameCentrer final : public QObject {
  public:
    explicit FrameCentrer(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            recentre();
        }
        return false;
    }

  private:
    void recentre() {
        QWindow* handle = window_.windowHandle();
        if (handle == nullptr || !handle->isVisible()) {
            return;
        }
        const QMargins frame = handle->frameMargins();
        if (frame == centred_with_) {
            return;
        }
        centred_with_ = frame;
        const QPoint wanted = centred_frame_position(window_, handle->size().grownBy(frame));
        if (handle->framePosition() != wanted) {
            handle->setFramePosition(wanted);
        }
    }

    QWidget& window_;
    QMargins centred_with_;  // none before the window manager frames it
};

// Sets the states on the window before each map: a window manager clears
// them when the window is withdrawn.
class TaskbarSkipper final : public QObject {
  public:
    explicit TaskbarSkipper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window maps; Qt adds its own
        // states to these as it maps it.
        if (watched == &window_ && event->type() == QEvent::Show) {
            skip();
        }
        return false;
    }

  private:
    void skip() {
        xcb_connection_t* connection = x11_connection();
        if (connection == nullptr) {
            return;
        }
        const std::array<xcb_atom_t, 2> states{atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                               atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                            static_cast<xcb_window_t>(window_.winId()),
                            atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(states.size()), states.data());
        xcb_flush(connection);
    }

    QWidget& window_;
};

}  // namespace

void paint_black(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, kBlack);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void set_text_colour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

void centre_on_screen(QWidget& window) {
    window.move(centred_frame_position(window, window.frameGeometry().size()));
    if (x11_connection() != nullptr) {
        new FrameCentrer(window);
    }
}

void keep_off_taskbar(QWidget& window) {
    if (x11_connection() != nullptr) {
        new TaskbarSkipper(window);
    }
}

}  // namespace kiro::platform::qt

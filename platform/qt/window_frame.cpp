// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/window_frame.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "platform/qt/plasma_taskbar.h"

namespace kiro::platform::qt {

namespace {

// A reply from the X server, which the caller frees.
template <class Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Only X11 lets a program place its windows and name their states.
xcb_connection_t* x11_connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const XcbReply<xcb_intern_atom_reply_t> reply(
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

// How long a window waits, before it maps, for the window manager to tell
// the frame it will give it; most answer within a millisecond.
constexpr int kFrameAnswerMs = 100;
// A frame side wider than this is taken for a window manager's error.
constexpr std::uint32_t kMaxFrameSide = 1024;

bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted) {
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM,
                             0, 4096),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The frame the window manager will give the window, asked for before the
// window maps; nullopt where no window manager answers in time.
std::optional<QMargins> requested_frame(xcb_connection_t* connection, xcb_window_t window) {
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!geometry || !supported(connection, geometry->root, request)) {
        return std::nullopt;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    QDeadlineTimer deadline(kFrameAnswerMs);
    do {
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
            &std::free);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            // left, right, top, bottom
            const auto* side =
                static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            if (std::any_of(side, side + 4, [](std::uint32_t v) { return v > kMaxFrameSide; })) {
                return std::nullopt;  // no frame to centre by
            }
            return QMargins(int(side[0]), int(side[2]), int(side[1]), int(side[3]));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (!deadline.hasExpired());
    return std::nullopt;
}

// Centres the window's frame: before the window maps, on the frame the
// window manager says it will give it, and again whenever the window has a
// frame of another size than the one it was centred with, as when the window
// manager tells it only once the window is mapped.
class FrameCentrer final : public QObject {
  public:
    FrameCentrer(QWidget& window, xcb_connection_t* connection)
        : QObject(&window), window_(window), connection_(connection) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::Show:
                // Only Qt's own show comes before the window maps; the window
                // system's (mutter 48 sends one once it has mapped and framed
                // the window) would move the framed window by its frame again.
                if (!event->spontaneous()) {
                    centre_before_map();
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
                recentre();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void centre_before_map() {
        // A window without a frame needs no answer; xfwm4's would count a
        // frame it then does not draw.
        if (window_.windowFlags().testFlag(Qt::FramelessWindowHint)) {
            return;
        }
        const std::optional<QMargins> frame =
            requested_frame(connection_, static_cast<xcb_window_t>(window_.winId()));
        if (!frame) {
            return;
        }
        centred_with_ = *frame;
        // The position of the client area, which the window manager keeps
        // as it frames the window.
        window_.move(centred_frame_position(window_, window_.size().grownBy(*frame)) +
                     QPoint(frame->left(), frame->top()));
    }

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
        // A move asks for a size too: the window's own, not the last one the
        // window system told, which can be a full-screen or maximised size
        // told after the window asked for its own back. fluxbox grants it,
        // and Qt, having told that size once, tells the widget nothing.
        const QSize size = window_.size();
        const QRect wanted(centred_frame_position(window_, size.grownBy(frame)) +
                               QPoint(frame.left(), frame.top()),
                           size);
        if (handle->geometry() != wanted) {
            handle->setGeometry(wanted);
        }
    }

    QWidget& window_;
    xcb_connection_t* connection_;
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
        // Qt's own show event comes before the window maps (the window
        // system's, after); Qt adds its own states to these as it maps it.
        if (watched == &window_ && event->type() == QEvent::Show && !event->spontaneous()) {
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

// Qt keeps that user time on a window of its own, which the window's
// _NET_WM_USER_TIME_WINDOW names, and deletes the window's own as it maps it;
// icewm reads only the window's own, and so focused the window. It is
// written on the window too, with the server held, so that the window manager
// reads it as it takes the map request.
void show_with_user_time_zero(QWidget& window, xcb_connection_t* connection) {
    const xcb_atom_t user_time = atom(connection, "_NET_WM_USER_TIME");
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_grab_server(connection);
    window.show();
    const std::uint32_t never = 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, user_time, XCB_ATOM_CARDINAL, 32, 1,
                        &never);
    xcb_ungrab_server(connection);
    xcb_flush(connection);
}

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

namespace {

double relative_luminance(const QColor& colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

}  // namespace

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void set_legible_text(QWidget& box, const QColor& colour, const QPalette& platform) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text, colour);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor base = platform.color(group, QPalette::Base);
        palette.setColor(group, QPalette::Base,
                         contrast_ratio(colour, base) >= kLegibleContrast ? base : kWhite);
    }
    box.setPalette(palette);
}

void use_light_button_faces(QWidget& widget) {
    // Qt derives the bevel's shades and the disabled caption from the face.
    const QPalette light(kButtonFace);
    QPalette palette = widget.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto role :
             {QPalette::Button, QPalette::ButtonText, QPalette::Light, QPalette::Midlight,
              QPalette::Mid, QPalette::Dark, QPalette::Shadow}) {
            palette.setColor(group, role, light.color(group, role));
        }
    }
    // Dark enough to read, 5 to 1 and more on the face; the light edge and
    // the grey, not black, say that it is off.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabledCaption);
    widget.setPalette(palette);
}

void centre_on_screen(QWidget& window) {
    window.move(centred_frame_position(window, window.frameGeometry().size()));
    if (xcb_connection_t* connection = x11_connection()) {
        new FrameCentrer(window, connection);
    }
}

void keep_off_taskbar(QWidget& window) {
    if (x11_connection() != nullptr) {
        new TaskbarSkipper(window);
    } else {
        keep_off_plasma_taskbar(window);
    }
}

void show_in_turn(QWidget& window) {
    // The window that had the focus has only just been hidden: the window
    // system has not yet told the program it lost the focus.
    const bool had_focus = QGuiApplication::applicationState() == Qt::ApplicationActive;
    // Otherwise the window maps with a user time of 0, which X11 window
    // managers take for "do not focus".
    window.setAttribute(Qt::WA_ShowWithoutActivating, !had_focus);
    xcb_connection_t* connection = x11_connection();
    if (!had_focus && connection != nullptr) {
        show_with_user_time_zero(window, connection);
        return;
    }
    window.show();
    // openbox gives no focus to a new window kept off the taskbar, unless it
    // is asked to activate it; Qt asks once the window has mapped. Wayland
    // compositors focus the window as it maps, and would take an activation
    // request without a token for a call for attention.
    if (had_focus && x11_connection() != nullptr) {
        window.activateWindow();
    }
}

}  // namespace kiro::platform::qt

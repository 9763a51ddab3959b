// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/processes.h"
#include "tests/e2e/scaled_pictures.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/wayland_session.h"
#include "tests/e2e/x_session.h"

// KIRO started in a session of any kind, and what a player does to it: one
// fixture for the end-to-end tests on X, under a window manager or not, and
// on Wayland.
namespace kiro::e2e {

// How long a window may take to show what an input brings, on a loaded machine.
inline constexpr int kShowMs = 10000;

// What differs between the sessions: an X window is named by its id, a
// Wayland one by where the compositor shows its client area.
inline QRect place(const XSession& session, const WindowId& window) {
    return session.geometry(window);
}
inline QRect place(const WaylandSession&, const QRect& window) {
    return window;
}
inline QImage picture(const XSession& session, const WindowId& window) {
    return session.screenshot(window);
}
inline QImage picture(const WaylandSession& session, const QRect& window) {
    return session.screenshot(window);
}
inline bool click_in(XSession& session, const WindowId& window, QPoint at) {
    return session.click(window, at);
}
inline bool click_in(WaylandSession& session, const QRect& window, QPoint at) {
    return session.click(window.topLeft() + at);
}
// What a failure should say of the session itself.
inline std::string report(const XSession& session) {
    return session.report();
}
inline std::string report(const WaylandSession& session) {
    return session.report().toStdString() + "; ";
}

// KIRO's new window, ready for keys: under X, taken by the window manager
// (framed and focused, which this waits for), or else focused by the test;
// under sway, which focuses it itself, standing where sway leaves it.
inline bool make_ready(XSession& session, WindowId& window) {
    return session.wait_until_taken(window);
}
inline bool make_ready(WaylandSession& session, QRect& window) {
    const std::optional<QRect> settled = session.wait_for_settled_window(QStringLiteral("KIRO"));
    if (settled) {
        window = *settled;
    }
    return settled.has_value();
}

// The picture of a window once `shows` holds of it, asked again and again
// for up to `timeout_ms`; where it never does, the last picture, with a
// failure saying what the window did not show.
template <class Session, class Window>
QImage picture_showing(const Session& session, const Window& window, const char* what,
                       const std::function<bool(const QImage&)>& shows, int timeout_ms = kShowMs) {
    QImage shot;
    const bool shown = poll_until(timeout_ms, [&] {
        shot = picture(session, window);
        return !shot.isNull() && shows(shot);
    });
    if (!shown) {
        ADD_FAILURE() << report(session) << "the window did not show " << what;
    }
    return shot;
}

// FINAL once its sparks of every palette shine, after the quiet second
// with which it opens.
template <class Session, class Window>
QImage farewell_with_sparks(const Session& session, const Window& window,
                            int timeout_ms = kShowMs) {
    return picture_showing(session, window, "sparks of every palette", sparks_of_every_palette,
                           timeout_ms);
}

// How KIRO is started.
struct KiroStart {
    QProcessEnvironment added;  // variables added to the session's environment
    double scale = 1;           // Qt's scale factor (QT_SCALE_FACTOR)
    int timeout_ms = 10000;     // for its window to open
    // The scale of the Wayland screen it opens on: there a window's place is
    // in the compositor's units, and its pictures in the screen's pixels.
    double screen_scale = 1;
};

// KIRO started in `Session`: its program and its main window, as wide as its
// client area with the menu bar above, ready for keys.
template <class Session>
class RunningKiro {
  public:
    using Window =
        typename decltype(std::declval<const Session&>().wait_for_window(QString()))::value_type;

    // Starts the program and waits for its window; a fatal failure where it
    // does not open as it should, with what the program said.
    void start(Session& in, const KiroStart& how = {}) {
        session = &in;
        scale = how.scale;
        screen_scale = how.screen_scale;
        QProcessEnvironment added = how.added;
        if (scale != 1) {
            added.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        }
        program = &session->launch(QStringLiteral(KIRO_PROGRAM), {}, added);
        ASSERT_TRUE(program->started());
        const std::optional<Window> found =
            session->wait_for_window(QStringLiteral("KIRO"), how.timeout_ms);
        ASSERT_TRUE(found) << report(*session) << "KIRO did not open; stderr: " << standard_error();
        window = *found;
        ASSERT_TRUE(make_ready(*session, window))
            << report(*session) << "KIRO is not ready for keys at start";
        const QRect rect = place(*session, window);
        ASSERT_EQ(rect.width(), to_device(kClientWidth, scale));
        menu_height = rect.height() - to_device(kClientHeight, scale);
        ASSERT_GT(menu_height, 10) << "a menu bar above the client area";
    }

    // The client area as the screen shows it now; null where it cannot be had.
    QImage client() const { return client_of(picture(*session, window)); }
    // The client area once `shows` holds of it (see picture_showing).
    QImage client_showing(const char* what, const std::function<bool(const QImage&)>& shows,
                          int timeout_ms = kShowMs) const {
        return client_of(picture_showing(
            *session, window, what, [&](const QImage& shot) { return shows(client_of(shot)); },
            timeout_ms));
    }

    // A click on the middle of a control of the client area, and keys: sent,
    // not waited on. The caller waits for what it expects of them.
    void click(QRect control) const {
        const QPoint at = to_device(control, scale).center() + QPoint(0, menu_height);
        ASSERT_TRUE(click_in(*session, window, at)) << report(*session);
    }
    void key(const QString& keys) const { ASSERT_TRUE(session->key(keys)) << report(*session); }

    // A length or a place of the client area in the pixels of its pictures.
    int device(double v) const { return to_device(v, scale * screen_scale); }
    QRect device(const QRect& r) const { return to_device(r, scale * screen_scale); }

    std::string standard_error() const { return program->standard_error().toStdString(); }

    Session* session = nullptr;
    Program* program = nullptr;
    Window window{};
    int menu_height = 0;  // in the units of the window's place
    double scale = 1;
    double screen_scale = 1;  // changed by a test that moves the window to another screen

  private:
    // The client area is the bottom of the window's picture, below the menu bar.
    QImage client_of(const QImage& shot) const {
        const QSize area(device(kClientWidth), device(kClientHeight));
        return shot.isNull()
                   ? shot
                   : shot.copy(0, shot.height() - area.height(), area.width(), area.height());
    }
};

using KiroOnX = RunningKiro<XSession>;
using KiroOnWayland = RunningKiro<WaylandSession>;

}  // namespace kiro::e2e

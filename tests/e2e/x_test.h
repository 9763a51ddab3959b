// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/processes.h"
#include "tests/e2e/x_session.h"

namespace kiro::e2e {

// What a test needs cannot be had here: the test is skipped with the reason,
// except under CI, which has everything installed, where it fails. The caller
// returns after it.
inline void cannot_run_here(const QString& why) {
    if (!qEnvironmentVariableIsEmpty("CI")) {
        FAIL() << why.toStdString();
    }
    GTEST_SKIP() << why.toStdString();
}

// Whether the installed mutter still runs as an X11 window manager: GNOME
// dropped its X11 session with mutter 49 (Debian unstable), whose --help no
// longer names --x11. Where mutter is missing, the session's start says so.
inline bool mutter_runs_on_x11() {
    const std::optional<QString> help =
        run_tool(QStringLiteral("mutter"), {QStringLiteral("--help")}, desktop_environment());
    return !help || help->contains(QLatin1String("--x11"));
}

// Starts a session for a test, where one can be started. A desktop that
// this Debian release no longer has is skipped, under CI too.
inline void start_session(std::unique_ptr<XSession>& session, Desktop desktop) {
    if (desktop == Desktop::mutter && !mutter_runs_on_x11()) {
        GTEST_SKIP() << "this release's mutter has no X11 session";
    }
    QString why_not;
    session = XSession::start(&why_not, QSize(1024, 768), desktop);
    if (!session) {
        cannot_run_here(QStringLiteral("no X session can be started here: ") + why_not);
    }
}

// A test with its own bare X server.
class XTest : public ::testing::Test {
  protected:
    void SetUp() override { start_session(session, Desktop::bare); }

    std::unique_ptr<XSession> session;
};

// A test run on each desktop it is instantiated with.
class DesktopTest : public ::testing::TestWithParam<Desktop> {
  protected:
    void SetUp() override { start_session(session, GetParam()); }

    std::unique_ptr<XSession> session;
};

// The desktops the tests run on: those whose screen a screenshot reads, and
// those with a window manager.
inline constexpr std::array kScreenDesktops{Desktop::bare,   Desktop::managed, Desktop::kwin,
                                            Desktop::mutter, Desktop::openbox, Desktop::icewm,
                                            Desktop::fluxbox};
// GNOME's XWayland under a headless mutter is among the window managers only
// where KIRO_E2E_GNOME_XWAYLAND is set: now and then mutter 43 exits on an X
// error of its own as KIRO's window goes (Ctrl+X), even once it has framed
// and focused it and answered a request about it, and its XWayland goes with
// it ("The X11 connection broke"); the session's report says so.
inline std::vector<Desktop> window_managers() {
    std::vector<Desktop> all{Desktop::managed, Desktop::kwin,  Desktop::mutter,
                             Desktop::openbox, Desktop::icewm, Desktop::fluxbox};
    if (!qEnvironmentVariableIsEmpty("KIRO_E2E_GNOME_XWAYLAND")) {
        all.push_back(Desktop::gnome);
    }
    return all;
}

inline std::string desktop_name(const ::testing::TestParamInfo<Desktop>& info) {
    switch (info.param) {
        case Desktop::managed:
            return "WindowManager";
        case Desktop::kwin:
            return "KWin";
        case Desktop::mutter:
            return "Mutter";
        case Desktop::openbox:
            return "Openbox";
        case Desktop::icewm:
            return "IceWM";
        case Desktop::fluxbox:
            return "Fluxbox";
        case Desktop::gnome:
            return "GnomeXWayland";
        case Desktop::bare:
            break;
    }
    return "BareX";
}

inline void PrintTo(Desktop desktop, std::ostream* os) {
    switch (desktop) {
        case Desktop::managed:
            *os << "xfwm4";
            return;
        case Desktop::kwin:
            *os << "kwin_x11";
            return;
        case Desktop::mutter:
            *os << "mutter on X11";
            return;
        case Desktop::openbox:
            *os << "openbox";
            return;
        case Desktop::icewm:
            *os << "icewm";
            return;
        case Desktop::fluxbox:
            *os << "fluxbox";
            return;
        case Desktop::gnome:
            *os << "XWayland under headless mutter";
            return;
        case Desktop::bare:
            break;
    }
    *os << "no window manager";
}

}  // namespace kiro::e2e

// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/kiro_session.h"
#include "tests/e2e/processes.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

class Farewell : public DesktopTest {
  protected:
    // Starts the program and leaves KIRO with Ctrl+X, optionally with the help open.
    void open_farewell(bool with_help = false) {
        ASSERT_NO_FATAL_FAILURE(kiro.start(*session));
        program = kiro.program;
        if (with_help) {
            kiro.key("F1");
            ASSERT_TRUE(session->wait_for_window(kHelpTitle));
            ASSERT_TRUE(session->focus(kiro.window));
        }
        kiro.key("ctrl+x");
        const auto found = session->wait_for_window(QStringLiteral("FINAL"));
        ASSERT_TRUE(found) << session->report() << "stderr: " << kiro.standard_error();
        final_window = *found;
        // It takes the focus from KIRO as it opens, with no window manager
        // too: its keys work without a click.
        ASSERT_TRUE(session->wait_for_focus(final_window)) << "FINAL has the keyboard focus";
    }

    // Waits for FINAL's animation to run: its sparks shine.
    void wait_for_sparks() const { farewell_with_sparks(*session, final_window); }

    // The decorations field of the window's Motif hints; 0 is no frame and no title bar.
    std::optional<unsigned> decorations() const {
        // "flags, functions, decorations, input mode, status"
        const QStringList fields =
            session->property(final_window, QStringLiteral("_MOTIF_WM_HINTS"))
                .value_or(QString())
                .split(QLatin1Char(','));
        bool ok = false;
        const unsigned flags = fields.value(0).trimmed().toUInt(&ok, 16);
        if (!ok || fields.size() < 3 || (flags & 2u) == 0) {
            return std::nullopt;  // no decorations hint set
        }
        return fields.value(2).trimmed().toUInt(&ok, 16);
    }

    // Whether the window manager keeps FINAL off the taskbar and the pager.
    bool off_the_taskbar() const {
        const QString state =
            session->property(final_window, QStringLiteral("_NET_WM_STATE")).value_or(QString());
        return state.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")) &&
               state.contains(QLatin1String("_NET_WM_STATE_SKIP_PAGER"));
    }

    void expect_clean_exit() {
        ASSERT_TRUE(program->wait_for_exit(kExitMs)) << "the program still runs";
        EXPECT_FALSE(program->crashed());
        EXPECT_EQ(program->exit_code(), 0);
        EXPECT_EQ(own_lines(program->standard_error()), "");
    }

    KiroOnX kiro;
    Program* program = nullptr;  // KIRO's
    WindowId final_window;
};

TEST_P(Farewell, ShowsSparksOfEveryPaletteAndEndsOnABackgroundClick) {
    ASSERT_NO_FATAL_FAILURE(open_farewell());
    const QRect geometry = session->geometry(final_window);
    EXPECT_EQ(geometry.size(), kFinalSize);
    EXPECT_LE((geometry.center() - session->work_area().center()).manhattanLength(), 2)
        << "centred";
    EXPECT_EQ(decorations(), 0u) << "no title bar";
    if (session->managed()) {
        // Some window managers name no frame, others a frame of nothing.
        EXPECT_EQ(session->frame_extents(final_window).value_or(QMargins()), QMargins())
            << "nor any frame";
        EXPECT_TRUE(off_the_taskbar());
    }

    const QImage shot =
        picture_showing(*session, final_window,
                        "the banner, the heading and sparks of every palette", [](const QImage& s) {
                            return count_near(s, kImage1, kYellow, 8) > 500 &&
                                   count_near(s, kL1, kRed, 8) > 100 && sparks_of_every_palette(s);
                        });
    ASSERT_EQ(shot.size(), kFinalSize);
    EXPECT_GT(count_near(shot, kImage1, kYellow, 8), 500) << "the banner";
    EXPECT_GT(count_near(shot, kL1, kRed, 8), 100) << "the heading";
    const std::array<int, 3> sparks = spark_pixels(shot);
    EXPECT_GT(sparks[0], 10) << "yellow-orange sparks";
    EXPECT_GT(sparks[1], 10) << "blue sparks";
    EXPECT_GT(sparks[2], 10) << "magenta sparks";
    keep(shot, "final.png");

    ASSERT_TRUE(session->click(final_window, kBackground));
    expect_clean_exit();
}

TEST_P(Farewell, CloseKeyEndsTheProgramAndTheOpenHelpWithIt) {
    ASSERT_NO_FATAL_FAILURE(open_farewell(/*with_help=*/true));
    ASSERT_NO_FATAL_FAILURE(wait_for_sparks());  // inside the animation
    // The window manager turns Alt+F4 into a close request; on a bare server
    // the window's own shortcut asks to close.
    ASSERT_TRUE(session->key(QStringLiteral("alt+F4")));
    expect_clean_exit();
    EXPECT_TRUE(session->wait_for_no_window(kHelpTitle, 500));
}

TEST_P(Farewell, EnterPressesTheHiddenExitButton) {
    ASSERT_NO_FATAL_FAILURE(open_farewell());
    picture_showing(*session, final_window, "the banner",
                    [](const QImage& s) { return count_near(s, kImage1, kYellow, 8) > 500; });
    ASSERT_TRUE(session->key(QStringLiteral("Return")));
    expect_clean_exit();
}

INSTANTIATE_TEST_SUITE_P(Desktops, Farewell, ::testing::ValuesIn(kScreenDesktops), desktop_name);

class FarewellManaged : public Farewell {};

TEST_P(FarewellManaged, WindowManagersCloseRequestEndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(open_farewell());
    EXPECT_TRUE(off_the_taskbar());
    ASSERT_NO_FATAL_FAILURE(wait_for_sparks());  // inside the animation
    ASSERT_TRUE(session->ask_to_close(final_window));
    expect_clean_exit();
}

TEST_P(FarewellManaged, TaskbarCloseOfKiroUnderTheHelpHandsTheKeysToFinal) {
    ASSERT_NO_FATAL_FAILURE(kiro.start(*session));
    program = kiro.program;
    kiro.key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help);
    ASSERT_TRUE(session->wait_for_focus(*help)) << "the help has the keys";
    ASSERT_TRUE(session->ask_to_close(kiro.window));
    const auto found = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(found) << "stderr: " << kiro.standard_error();
    final_window = *found;
    ASSERT_TRUE(session->wait_for_focus(final_window)) << "FINAL has the keyboard focus";
    ASSERT_TRUE(session->key(QStringLiteral("Return")));
    expect_clean_exit();
    EXPECT_TRUE(session->wait_for_no_window(kHelpTitle, 500));
}

TEST_P(FarewellManaged, StaysAtItsSizeWhenMadeFullScreen) {
    ASSERT_NO_FATAL_FAILURE(open_farewell());
    ASSERT_TRUE(session->ask_for_state(final_window, QStringLiteral("add,fullscreen")));
    ASSERT_TRUE(session->wait_for_window_manager(final_window));
    EXPECT_EQ(session->geometry(final_window).size(), kFinalSize);
    EXPECT_FALSE(session->property(final_window, QStringLiteral("_NET_WM_STATE"))
                     .value_or(QString())
                     .contains(QLatin1String("FULLSCREEN")));
    ASSERT_TRUE(session->click(final_window, kBackground));
    expect_clean_exit();
}

INSTANTIATE_TEST_SUITE_P(Desktops, FarewellManaged, ::testing::ValuesIn(window_managers()),
                         desktop_name);

// The player has moved to another program when a close request reaches KIRO
// (from a taskbar, say): FINAL opens without taking the focus from it.
class FarewellBehind : public Farewell {};

TEST_P(FarewellBehind, LeavesTheFocusWithTheProgramThePlayerMovedTo) {
    ASSERT_NO_FATAL_FAILURE(kiro.start(*session));
    program = kiro.program;
    ASSERT_TRUE(session
                    ->launch(QStringLiteral("xmessage"),
                             {QStringLiteral("-geometry"), QStringLiteral("+0+0"),
                              QStringLiteral("otro programa")})
                    .started());
    const auto other = session->wait_for_window(QStringLiteral("xmessage"));
    ASSERT_TRUE(other);
    ASSERT_TRUE(session->click(*other, QPoint(5, 5)));
    ASSERT_TRUE(session->wait_for_focus(*other)) << "the click gives the other program the focus";

    ASSERT_TRUE(session->ask_to_close(kiro.window));
    const auto found = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(found) << "stderr: " << kiro.standard_error();
    final_window = *found;
    ASSERT_TRUE(session->wait_for_window_manager(final_window));
    EXPECT_EQ(session->focused_window(), other) << "the focus stays where the player is";

    ASSERT_TRUE(session->ask_to_close(final_window));
    expect_clean_exit();
}

// fluxbox gives every new window the focus, as it knows no user time; the
// others keep it where the player works.
INSTANTIATE_TEST_SUITE_P(Desktops, FarewellBehind,
                         ::testing::Values(Desktop::managed, Desktop::kwin, Desktop::mutter,
                                           Desktop::openbox, Desktop::icewm),
                         desktop_name);

}  // namespace
}  // namespace kiro::e2e

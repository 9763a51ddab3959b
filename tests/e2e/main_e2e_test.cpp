// SPDX-License-Identifier: GPL-3.0-or-later
#include <QThread>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/kiro_session.h"
#include "tests/e2e/processes.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

class Kiro : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(kiro.start(*session));
    }

    // The clock of a running game, its face and its rim.
    static bool clock_runs(const QImage& client) {
        return count_near(client, kClock, kBlue) > 300 && count_near(client, kClock, kYellow) > 40;
    }
    // A number in VALOR(0), the numbers then disabled, the operators enabled.
    static bool number_entered(const QImage& client) {
        return darkest(client, kValor0.adjusted(8, 8, -8, -8)) < 60 &&
               darkest(client, kNumero0.adjusted(8, 8, -8, -8)) > 48 &&
               count_near(client, kOperador0, kRed) > 300;
    }
    // FINAL's sparks, once it has opened.
    void expect_farewell_sparks() const {
        const auto farewell = session->wait_for_window(QStringLiteral("FINAL"));
        ASSERT_TRUE(farewell);
        farewell_with_sparks(*session, *farewell);
    }

    KiroOnX kiro;
};

TEST_P(Kiro, PlaysInARealWindowAndHandsOverOnCtrlX) {
    const QImage start = kiro.client_showing("the labels and the marquee", [](const QImage& c) {
        return count_near(c, kLabel4, kMagenta) > 20 && count_near(c, kJugada, kYellow) > 20 &&
               count_near(c, kMensaje, kYellow) > 20;
    });
    ASSERT_FALSE(start.isNull());
    keep(session->screenshot(kiro.window), "kiro-start.png");
    keep(start.copy(kEntryRow.adjusted(-8, -8, 8, 8)), "disabled-row.png");  // all of it off
    EXPECT_TRUE(near(start.pixelColor(420, 40), kBlack));
    EXPECT_TRUE(near(start.pixelColor(300, 200), kBlack));
    EXPECT_TRUE(near(start.pixelColor(580, 345), kBlack));
    EXPECT_GT(count_near(start, kLabel4, kMagenta), 20) << "JUGADA : in magenta";
    EXPECT_GT(count_near(start, kJugada, kYellow), 20) << "000 in yellow";
    EXPECT_GT(count_near(start, kMensaje, kYellow), 20) << "the marquee";
    EXPECT_GT(darkest(start, kNumero0.adjusted(8, 8, -8, -8)), 48) << "greyed 0";
    EXPECT_EQ(count_near(start, kOperador0, kRed), 0) << "greyed plus sign";
    EXPECT_EQ(count_near(start, kClock, kBlue), 0) << "no clock before the first game";

    kiro.key("F2");
    const QImage game = kiro.client_showing("a running game", [](const QImage& c) {
        return clock_runs(c) && darkest(c, kNumero0.adjusted(8, 8, -8, -8)) < 32 &&
               count_near(c, kMensaje, kYellow) == 0;
    });
    EXPECT_LT(darkest(game, kNumero0.adjusted(8, 8, -8, -8)), 32) << "enabled number";
    EXPECT_GT(count_near(game, kClock, kBlue), 300) << "the clock face";
    EXPECT_GT(count_near(game, kClock, kYellow), 40) << "its rim";
    EXPECT_EQ(count_near(game, kMensaje, kYellow), 0) << "the marquee stopped";

    kiro.click(kNumero0);
    const QImage number = kiro.client_showing("a number in VALOR(0)", number_entered);
    EXPECT_LT(darkest(number, kValor0.adjusted(8, 8, -8, -8)), 60) << "the number in VALOR(0)";
    EXPECT_GT(count_near(number, kOperador0, kRed), 300) << "operators enabled";
    EXPECT_GT(darkest(number, kNumero0.adjusted(8, 8, -8, -8)), 48) << "numbers greyed";

    kiro.click(kOperador0);
    // The sign shows, and with it the operators greyed and the numbers enabled again.
    const QImage sign = kiro.client_showing("the plus sign in SIGNO(0)", [](const QImage& c) {
        return count_near(c, kSigno0, kRed) > 300 && count_near(c, kOperador0, kRed) == 0 &&
               darkest(c, kNumero0.adjusted(8, 8, -8, -8)) < 32;
    });
    EXPECT_GT(count_near(sign, kSigno0, kRed), 300) << "the plus sign in SIGNO(0), in colour";
    EXPECT_EQ(count_near(sign, kOperador0, kRed), 0) << "operators greyed again";
    EXPECT_LT(darkest(sign, kNumero0.adjusted(8, 8, -8, -8)), 32) << "numbers enabled again";

    kiro.click(kNumero0.translated(kButtonStep, 0));
    // VALOR(1), two slots right of VALOR(0).
    kiro.client_showing("a second number in the formula", [](const QImage& c) {
        return darkest(c, kValor0.translated(2 * kButtonStep, 0).adjusted(8, 8, -8, -8)) < 60;
    });
    keep(session->screenshot(kiro.window), "kiro-mid-game.png");

    kiro.key("ctrl+x");
    EXPECT_TRUE(session->wait_for_no_window(QStringLiteral("KIRO")));
    EXPECT_TRUE(session->wait_for_window(QStringLiteral("FINAL")));
    EXPECT_TRUE(kiro.program->running(1000)) << "the program goes on after KIRO closes";
}

TEST_P(Kiro, PlaysByKeys) {
    kiro.key("F2");
    const QImage dealt = kiro.client_showing("the dealt numbers", [](const QImage& c) {
        return darkest(c, kNumero0.adjusted(8, 8, -8, -8)) < 32;
    });
    EXPECT_GT(darkest(dealt, kValor0.adjusted(8, 8, -8, -8)), 100) << "an empty formula";

    // Whichever digits the deal shows, one of them enters the formula; the
    // numbers are then disabled, so the other digits do nothing.
    for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        kiro.key(digit);
    }
    const QImage number = kiro.client_showing("a number in VALOR(0)", number_entered);
    EXPECT_LT(darkest(number, kValor0.adjusted(8, 8, -8, -8)), 60) << "a number in VALOR(0)";
    EXPECT_GT(count_near(number, kOperador0, kRed), 300) << "operators enabled";

    const auto signs = [](const QImage& c) { return count_near(c, kSigno0, kRed); };
    for (const char* sign : {"x", "KP_Divide", "minus", "KP_Add"}) {
        kiro.key(sign);
        EXPECT_GT(signs(kiro.client_showing(sign, [&](const QImage& c) { return signs(c) > 200; })),
                  200)
            << sign << " in SIGNO(0)";
        kiro.key(sign == std::string("x") ? "BackSpace" : "Delete");
        EXPECT_EQ(signs(kiro.client_showing("SIGNO(0) empty",
                                            [&](const QImage& c) { return signs(c) == 0; })),
                  0)
            << sign << " taken back";
    }
    EXPECT_TRUE(kiro.program->running());
}

TEST_P(Kiro, ShowsTheRulesInTheHelpWindowBesideTheGame) {
    kiro.key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help);
    const QRect text_box(14, 14, 554, 330);
    const QImage shot =
        picture_showing(*session, *help, "the rules in their white box", [&](const QImage& s) {
            return near(s.pixelColor(5, 5), kBlack) &&
                   count_near(s, text_box, QColor(255, 255, 255)) > 100000 &&
                   count_near(s, text_box, kBlue, 40) > 1000;
        });
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(near(shot.pixelColor(5, 5), kBlack)) << "the frame around the box";
    EXPECT_GT(count_near(shot, text_box, QColor(255, 255, 255)), 100000) << "the white box";
    EXPECT_GT(count_near(shot, text_box, kBlue, 40), 1000) << "the rules in blue";
    EXPECT_EQ(session->windows(QStringLiteral("KIRO")).size(), 1u) << "the game stays open";
    keep(shot, "ayuda.png");
}

TEST_P(Kiro, PrintsNothingOnStandardError) {
    kiro.key("F3");
    const QImage game = kiro.client_showing("a running game", clock_runs);
    // The game's timers at work: the clock steps on.
    kiro.client_showing("the clock's next step",
                        [&](const QImage& c) { return c.copy(kClock) != game.copy(kClock); });
    kiro.click(kNumero0);
    kiro.client_showing("a number in VALOR(0)", number_entered);
    kiro.click(kOperador0);
    kiro.client_showing("a sign in SIGNO(0)",
                        [](const QImage& c) { return count_near(c, kSigno0, kRed) > 300; });
    kiro.key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    EXPECT_TRUE(help);
    ASSERT_TRUE(session->focus(kiro.window));
    kiro.key("ctrl+x");
    // FINAL's animation at work too.
    ASSERT_NO_FATAL_FAILURE(expect_farewell_sparks());
    ASSERT_TRUE(kiro.program->running());
    kiro.program->stop();
    EXPECT_EQ(own_lines(kiro.program->standard_error()), "");
}

// Mutter composites the screen and may show a change a good while after
// the program has drawn it, too late for the game's screenshots: the game is
// played on the other desktops, and mutter frames, focuses and closes it below.
INSTANTIATE_TEST_SUITE_P(Desktops, Kiro,
                         ::testing::Values(Desktop::bare, Desktop::managed, Desktop::kwin),
                         desktop_name);

// Motif hint bits: the functions a window offers, the decorations it asks for.
constexpr unsigned kFunctionMinimize = 0x08, kFunctionMaximize = 0x10, kFunctionClose = 0x20;
constexpr unsigned kDecorationTitle = 0x08, kDecorationMinimize = 0x20, kDecorationMaximize = 0x40;

// What a window manager's default theme draws, as measured: the close box
// ends the title bar, its middle this far left of the frame's right edge.
// KWin and openbox offer minimising whatever the window's hints say; the
// others follow them. icewm names resizing among the window's actions,
// though it keeps the size the window fixes.
struct TitleBar {
    int close_box_from_right;
    bool offers_minimise;
    bool names_resizing = false;
};

TitleBar title_bar(Desktop desktop) {
    switch (desktop) {
        case Desktop::kwin:
            return {19, true};
        case Desktop::mutter:
        case Desktop::gnome:
            return {18, false};
        case Desktop::openbox:
            return {11, true};
        case Desktop::icewm:
            return {18, false, true};
        default:  // xfwm4, fluxbox
            return {11, false};
    }
}

// KIRO and AYUDA framed by a window manager, which reads their hints.
class KiroManaged : public Kiro {
  protected:
    // Closes the window with its close box, once the window stands where it
    // stays. Mutter's title bar buttons of a window mapped a moment ago send
    // a click to the window that was there before (KIRO closed under the
    // help): the pause lets it settle, as a player's hand does. Under
    // XWayland no test input reaches the compositor's title bars; there the
    // test sends the close request the click would.
    void close_with_close_box(const WindowId& framed) const {
        EXPECT_LE(frame_off_centre(framed), 2);
        if (session->desktop() == Desktop::gnome) {
            ASSERT_TRUE(session->ask_to_close(framed));
            return;
        }
        // No picture tells it: KIRO's title bar under the help's shows a close
        // box there too; nor does the window manager's answer to a request
        // about the window (under load mutter then still sent the click to KIRO).
        QThread::msleep(500);
        const QRect client = session->geometry(framed);
        const QMargins frame = session->frame_extents(framed).value_or(QMargins());
        ASSERT_TRUE(session->click_on_screen(
            {client.right() + frame.right() - title_bar(GetParam()).close_box_from_right,
             client.top() - frame.top() / 2}));
    }

    // Waits for the window's whole frame to stand in the middle of the
    // screen, beside any taskbar: the program centres it again once the window manager has
    // told the frame's size. The distance of the two middles, or -1.
    int frame_off_centre(const WindowId& framed) const {
        int off = -1;
        poll_until(3000, [&] {
            const std::optional<QMargins> frame = session->frame_extents(framed);
            if (!frame) {
                return false;
            }
            const QRect outer = session->geometry(framed).marginsAdded(*frame);
            off = (outer.center() - session->work_area().center()).manhattanLength();
            return off <= 2;
        });
        return off;
    }

    // Waits for the window to have this size; false if it still has another.
    bool wait_for_size(const WindowId& shown, QSize size) const {
        return poll_until(3000, [&] { return session->geometry(shown).size() == size; });
    }
};

TEST_P(KiroManaged, MainAndHelpWindowsHaveATitleBarWithOnlyACloseBoxAndAFixedSize) {
    kiro.key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help);
    struct Case {
        const char* name;
        WindowId window;
        QSize size;
    };
    const Case cases[] = {
        {"KIRO", kiro.window, QSize(kClientWidth, kClientHeight + kiro.menu_height)},
        {"AYUDA", *help, kHelpSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(session->geometry(c.window).size(), c.size);
        const std::optional<QMargins> frame = session->frame_extents(c.window);
        ASSERT_TRUE(frame) << "framed by the window manager";
        EXPECT_GT(frame->top(), frame->bottom() + 10) << "a title bar";

        // "flags, functions, decorations, input mode, status"
        const QStringList motif = session->property(c.window, QStringLiteral("_MOTIF_WM_HINTS"))
                                      .value_or(QString())
                                      .split(QLatin1Char(','));
        ASSERT_GE(motif.size(), 3);
        bool ok = false;
        const unsigned functions = motif[1].trimmed().toUInt(&ok, 16);
        ASSERT_TRUE(ok);
        const unsigned decorations = motif[2].trimmed().toUInt(&ok, 16);
        ASSERT_TRUE(ok);
        EXPECT_EQ(functions & (kFunctionClose | kFunctionMinimize | kFunctionMaximize),
                  kFunctionClose);
        EXPECT_EQ(decorations & (kDecorationTitle | kDecorationMinimize | kDecorationMaximize),
                  kDecorationTitle);

        // What the window manager lets the user do with the window.
        const QString allowed =
            session->property(c.window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))
                .value_or(QString());
        EXPECT_TRUE(allowed.contains(QLatin1String("_NET_WM_ACTION_CLOSE")))
            << allowed.toStdString();
        EXPECT_EQ(allowed.contains(QLatin1String("_NET_WM_ACTION_RESIZE")),
                  title_bar(GetParam()).names_resizing)
            << allowed.toStdString();
        for (const char* action :
             {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
            EXPECT_FALSE(allowed.contains(QLatin1String(action))) << action;
        }
        EXPECT_EQ(allowed.contains(QLatin1String("_NET_WM_ACTION_MINIMIZE")),
                  title_bar(GetParam()).offers_minimise)
            << allowed.toStdString();
        const QString size_hints =
            session->property(c.window, QStringLiteral("WM_NORMAL_HINTS")).value_or(QString());
        const QString fixed = QStringLiteral("%1 by %2").arg(c.size.width()).arg(c.size.height());
        EXPECT_TRUE(size_hints.contains(QStringLiteral("minimum size: ") + fixed))
            << size_hints.toStdString();
        EXPECT_TRUE(size_hints.contains(QStringLiteral("maximum size: ") + fixed))
            << size_hints.toStdString();

        // Requests that would change the size, as the window manager's keys
        // and menu send them: each leaves the window as it was.
        for (const char* change : {"add,maximized_vert,maximized_horz", "add,fullscreen"}) {
            ASSERT_TRUE(session->ask_for_state(c.window, QString::fromLatin1(change)));
            ASSERT_TRUE(session->wait_for_window_manager(c.window)) << change;
            EXPECT_TRUE(wait_for_size(c.window, c.size)) << change;
            const QString state =
                session->property(c.window, QStringLiteral("_NET_WM_STATE")).value_or(QString());
            EXPECT_FALSE(state.contains(QLatin1String("FULLSCREEN")) ||
                         state.contains(QLatin1String("MAXIMIZED")))
                << change << ": " << state.toStdString();
        }
    }
    EXPECT_TRUE(kiro.program->running());
}

TEST_P(KiroManaged, CloseBoxShowsTheFarewellAsCtrlXDoes) {
    kiro.key("F2");
    kiro.click(kNumero0);  // in the middle of a game
    ASSERT_NO_FATAL_FAILURE(close_with_close_box(kiro.window));
    EXPECT_TRUE(session->wait_for_no_window(QStringLiteral("KIRO")));
    const auto farewell = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(farewell);
    EXPECT_TRUE(kiro.program->running(1000)) << "the program goes on after KIRO closes";
    EXPECT_EQ(session->windows(QStringLiteral("FINAL")).size(), 1u);
    EXPECT_TRUE(session->windows(QStringLiteral("KIRO")).empty());

    // Its keys work without a click, and a taskbar's close request ends the program.
    EXPECT_TRUE(session->wait_for_focus(*farewell)) << "FINAL has the keyboard focus";
    ASSERT_TRUE(session->ask_to_close(*farewell));
    ASSERT_TRUE(kiro.program->wait_for_exit(kExitMs)) << "the program still runs";
    EXPECT_EQ(kiro.program->exit_code(), 0);
}

TEST_P(KiroManaged, MainAndHelpFramesStandInTheMiddleOfTheScreen) {
    EXPECT_LE(frame_off_centre(kiro.window), 2) << "KIRO";
    kiro.key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help);
    EXPECT_LE(frame_off_centre(*help), 2) << "AYUDA";
    // AYUDA, as wide as KIRO, 5 pixels lower and centred as well, covers
    // all of KIRO but a strip of 2 or 3 pixels at its top and bottom.
    const QRect game = session->geometry(kiro.window);
    const QRect covered = session->geometry(*help).intersected(game);
    EXPECT_EQ(covered.width(), game.width());
    EXPECT_GE(covered.height(), game.height() - 5);
}

TEST_P(KiroManaged, HelpCloseBoxClosesOnlyTheHelp) {
    kiro.key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help);
    EXPECT_TRUE(session->wait_for_focus(*help)) << "the help is activated";
    ASSERT_NO_FATAL_FAILURE(close_with_close_box(*help));
    EXPECT_TRUE(session->wait_for_no_window(kHelpTitle));
    EXPECT_TRUE(kiro.program->running(500));
    EXPECT_EQ(session->windows(QStringLiteral("KIRO")).size(), 1u);
    EXPECT_TRUE(session->windows(QStringLiteral("FINAL")).empty());

    // The window manager gives the focus back to KIRO, whose keys work.
    ASSERT_TRUE(session->wait_for_focus(kiro.window));
    kiro.key("F2");
    EXPECT_GT(count_near(kiro.client_showing("a running game", clock_runs), kClock, kBlue), 300)
        << "a game runs";

    // And the help opens afresh.
    kiro.key("F1");
    EXPECT_TRUE(session->wait_for_window(kHelpTitle));
}

INSTANTIATE_TEST_SUITE_P(Desktops, KiroManaged, ::testing::ValuesIn(window_managers()),
                         desktop_name);

}  // namespace
}  // namespace kiro::e2e

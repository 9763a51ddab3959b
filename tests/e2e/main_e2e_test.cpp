// SPDX-License-Identifier: GPL-3.0-or-later
#include <QThread>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
        program = &session->launch(QStringLiteral(KIRO_PROGRAM));
        ASSERT_TRUE(program->started());
        const auto found = session->wait_for_window(QStringLiteral("KIRO"));
        ASSERT_TRUE(found) << "KIRO did not open; stderr: "
                           << program->standard_error().toStdString();
        window = *found;
        const QRect rect = session->geometry(window);
        ASSERT_EQ(rect.width(), kClientWidth);
        menu_height = rect.height() - kClientHeight;
        ASSERT_GT(menu_height, 10) << "a menu bar above the client area";
        // So F2 and the digits work without a click.
        ASSERT_TRUE(focus_new_window(window)) << "KIRO has the keyboard focus at start";
    }

    // The client area of KIRO as the screen shows it now.
    QImage client() const {
        const QImage shot = session->screenshot(window);
        return shot.isNull() ? shot : shot.copy(0, menu_height, kClientWidth, kClientHeight);
    }
    void click(QRect control) const {
        ASSERT_TRUE(session->click(window, control.center() + QPoint(0, menu_height)));
        QThread::msleep(150);
    }
    void key(const char* keys) const {
        ASSERT_TRUE(session->key(QString::fromLatin1(keys)));
        QThread::msleep(150);
    }

    Program* program = nullptr;
    WindowId window;
    int menu_height = 0;
};

TEST_P(Kiro, PlaysInARealWindowAndHandsOverOnCtrlX) {
    QThread::msleep(400);  // a few marquee steps
    const QImage start = client();
    ASSERT_FALSE(start.isNull());
    keep(session->screenshot(window), "kiro-start.png");
    EXPECT_TRUE(near(start.pixelColor(420, 40), kBlack));
    EXPECT_TRUE(near(start.pixelColor(300, 200), kBlack));
    EXPECT_TRUE(near(start.pixelColor(580, 345), kBlack));
    EXPECT_GT(count_near(start, kLabel4, kMagenta), 20) << "JUGADA : in magenta";
    EXPECT_GT(count_near(start, kJugada, kYellow), 20) << "000 in yellow";
    EXPECT_GT(count_near(start, kMensaje, kYellow), 20) << "the marquee";
    EXPECT_GT(darkest(start, kNumero0.adjusted(8, 8, -8, -8)), 100) << "greyed 0";
    EXPECT_EQ(count_near(start, kOperador0, kRed), 0) << "greyed plus sign";
    EXPECT_EQ(count_near(start, kClock, kBlue), 0) << "no clock before the first game";

    key("F2");
    QThread::msleep(1300);  // two clock steps
    const QImage game = client();
    EXPECT_LT(darkest(game, kNumero0.adjusted(8, 8, -8, -8)), 60) << "enabled number";
    EXPECT_GT(count_near(game, kClock, kBlue), 300) << "the clock face";
    EXPECT_GT(count_near(game, kClock, kYellow), 40) << "its rim";
    EXPECT_EQ(count_near(game, kMensaje, kYellow), 0) << "the marquee stopped";

    click(kNumero0);
    const QImage number = client();
    EXPECT_LT(darkest(number, kValor0.adjusted(8, 8, -8, -8)), 60) << "the number in VALOR(0)";
    EXPECT_GT(count_near(number, kOperador0, kRed), 300) << "operators enabled";
    EXPECT_GT(darkest(number, kNumero0.adjusted(8, 8, -8, -8)), 100) << "numbers greyed";

    click(kOperador0);
    const QImage sign = client();
    EXPECT_GT(count_near(sign, kSigno0, kRed), 300) << "the plus sign in SIGNO(0), in colour";
    EXPECT_EQ(count_near(sign, kOperador0, kRed), 0) << "operators greyed again";
    EXPECT_LT(darkest(sign, kNumero0.adjusted(8, 8, -8, -8)), 60) << "numbers enabled again";

    click(kNumero0.translated(kButtonStep, 0));
    keep(session->screenshot(window), "kiro-mid-game.png");

    key("ctrl+x");
    EXPECT_TRUE(session->wait_for_no_window(QStringLiteral("KIRO")));
    EXPECT_TRUE(session->wait_for_window(QStringLiteral("FINAL")));
    EXPECT_TRUE(program->running(1000)) << "the program goes on after KIRO closes";
}

TEST_P(Kiro, PlaysByKeys) {
    key("F2");
    const QImage dealt = client();
    EXPECT_GT(darkest(dealt, kValor0.adjusted(8, 8, -8, -8)), 100) << "an empty formula";

    // Whichever digits the deal shows, one of them enters the formula; the
    // numbers are then disabled, so the other digits do nothing.
    for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        key(digit);
    }
    const QImage number = client();
    EXPECT_LT(darkest(number, kValor0.adjusted(8, 8, -8, -8)), 60) << "a number in VALOR(0)";
    EXPECT_GT(count_near(number, kOperador0, kRed), 300) << "operators enabled";

    for (const char* sign : {"x", "KP_Divide", "minus", "KP_Add"}) {
        key(sign);
        EXPECT_GT(count_near(client(), kSigno0, kRed), 200) << sign << " in SIGNO(0)";
        key(sign == std::string("x") ? "BackSpace" : "Delete");
        EXPECT_EQ(count_near(client(), kSigno0, kRed), 0) << sign << " taken back";
    }
    EXPECT_TRUE(program->running());
}

TEST_P(Kiro, ShowsTheRulesInTheHelpWindowBesideTheGame) {
    key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help);
    QThread::msleep(300);  // painted
    const QImage shot = session->screenshot(*help);
    ASSERT_FALSE(shot.isNull());
    const QRect text_box(14, 14, 554, 330);
    EXPECT_TRUE(near(shot.pixelColor(5, 5), kBlack)) << "the frame around the box";
    EXPECT_GT(count_near(shot, text_box, QColor(255, 255, 255)), 100000) << "the white box";
    EXPECT_GT(count_near(shot, text_box, kBlue, 40), 1000) << "the rules in blue";
    EXPECT_EQ(session->windows(QStringLiteral("KIRO")).size(), 1u) << "the game stays open";
    keep(shot, "ayuda.png");
}

TEST_P(Kiro, PrintsNothingOnStandardError) {
    key("F3");
    click(kNumero0);
    click(kOperador0);
    key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    EXPECT_TRUE(help);
    ASSERT_TRUE(session->focus(window));
    QThread::msleep(2000);
    key("ctrl+x");
    EXPECT_TRUE(session->wait_for_window(QStringLiteral("FINAL")));
    QThread::msleep(1000);
    ASSERT_TRUE(program->running());
    program->stop();
    EXPECT_EQ(own_lines(program->standard_error()), "");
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
// KWin offers minimising whatever the window's hints say; xfwm4 and mutter
// follow them.
struct TitleBar {
    int close_box_from_right;
    bool offers_minimise;
};

TitleBar title_bar(Desktop desktop) {
    switch (desktop) {
        case Desktop::kwin:
            return {19, true};
        case Desktop::mutter:
        case Desktop::gnome:
            return {18, false};
        default:  // xfwm4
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
        QThread::msleep(500);
        const QRect client = session->geometry(framed);
        const QMargins frame = session->frame_extents(framed).value_or(QMargins());
        ASSERT_TRUE(session->click_on_screen(
            {client.right() + frame.right() - title_bar(GetParam()).close_box_from_right,
             client.top() - frame.top() / 2}));
    }

    // Waits for the window's whole frame to stand in the middle of the
    // screen: the program centres it again once the window manager has
    // told the frame's size. The distance of the two middles, or -1.
    int frame_off_centre(const WindowId& framed) const {
        int off = -1;
        poll_until(3000, [&] {
            const std::optional<QMargins> frame = session->frame_extents(framed);
            if (!frame) {
                return false;
            }
            const QRect outer = session->geometry(framed).marginsAdded(*frame);
            off = (outer.center() - QRect(0, 0, 1024, 768).center()).manhattanLength();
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
    key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help);
    struct Case {
        const char* name;
        WindowId window;
        QSize size;
    };
    const Case cases[] = {
        {"KIRO", window, QSize(kClientWidth, kClientHeight + menu_height)},
        {"AYUDA", *help, QSize(kClientWidth, 364)},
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
        for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                   "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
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
            QThread::msleep(300);
            EXPECT_TRUE(wait_for_size(c.window, c.size)) << change;
            const QString state =
                session->property(c.window, QStringLiteral("_NET_WM_STATE")).value_or(QString());
            EXPECT_FALSE(state.contains(QLatin1String("FULLSCREEN")) ||
                         state.contains(QLatin1String("MAXIMIZED")))
                << change << ": " << state.toStdString();
        }
    }
    EXPECT_TRUE(program->running());
}

TEST_P(KiroManaged, CloseBoxShowsTheFarewellAsCtrlXDoes) {
    key("F2");
    click(kNumero0);  // in the middle of a game
    ASSERT_NO_FATAL_FAILURE(close_with_close_box(window));
    EXPECT_TRUE(session->wait_for_no_window(QStringLiteral("KIRO")));
    const auto farewell = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(farewell);
    EXPECT_TRUE(program->running(1000)) << "the program goes on after KIRO closes";
    EXPECT_EQ(session->windows(QStringLiteral("FINAL")).size(), 1u);
    EXPECT_TRUE(session->windows(QStringLiteral("KIRO")).empty());

    // Its keys work without a click, and a taskbar's close request ends the program.
    EXPECT_TRUE(session->wait_for_focus(*farewell)) << "FINAL has the keyboard focus";
    ASSERT_TRUE(session->ask_to_close(*farewell));
    ASSERT_TRUE(program->wait_for_exit(2000)) << "the program still runs";
    EXPECT_EQ(program->exit_code(), 0);
}

TEST_P(KiroManaged, MainAndHelpFramesStandInTheMiddleOfTheScreen) {
    EXPECT_LE(frame_off_centre(window), 2) << "KIRO";
    key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help);
    EXPECT_LE(frame_off_centre(*help), 2) << "AYUDA";
    // AYUDA, as wide as KIRO, 5 pixels lower and centred as well, covers
    // all of KIRO but a strip of 2 or 3 pixels at its top and bottom.
    const QRect game = session->geometry(window);
    const QRect covered = session->geometry(*help).intersected(game);
    EXPECT_EQ(covered.width(), game.width());
    EXPECT_GE(covered.height(), game.height() - 5);
}

TEST_P(KiroManaged, HelpCloseBoxClosesOnlyTheHelp) {
    key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help);
    EXPECT_TRUE(session->wait_for_focus(*help)) << "the help is activated";
    ASSERT_NO_FATAL_FAILURE(close_with_close_box(*help));
    EXPECT_TRUE(session->wait_for_no_window(kHelpTitle));
    EXPECT_TRUE(program->running(500));
    EXPECT_EQ(session->windows(QStringLiteral("KIRO")).size(), 1u);
    EXPECT_TRUE(session->windows(QStringLiteral("FINAL")).empty());

    // The window manager gives the focus back to KIRO, whose keys work.
    ASSERT_TRUE(session->wait_for_focus(window));
    if (session->shows_screen()) {
        key("F2");
        QThread::msleep(700);
        EXPECT_GT(count_near(client(), kClock, kBlue), 300) << "a game runs";
    }

    // And the help opens afresh.
    key("F1");
    EXPECT_TRUE(session->wait_for_window(kHelpTitle));
}

INSTANTIATE_TEST_SUITE_P(Desktops, KiroManaged, ::testing::ValuesIn(window_managers()),
                         desktop_name);

}  // namespace
}  // namespace kiro::e2e

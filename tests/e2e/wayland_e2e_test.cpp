// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/kiro_session.h"
#include "tests/e2e/processes.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/wayland_session.h"
#include "tests/e2e/x_test.h"
#include "tests/support/player_facts.h"

namespace kiro::e2e {
namespace {

// The program on Qt's wayland platform, in a compositor of the test's own.
class Wayland : public ::testing::Test {
  protected:
    void SetUp() override {
        QString why_not;
        session = WaylandSession::start(&why_not);
        if (!session) {
            cannot_run_here(QStringLiteral("no Wayland compositor can be started here: ") +
                            why_not);
        }
    }

    // The operators enabled: a number has just entered the formula.
    static bool operators_enabled(const QImage& client) {
        return count_near(client, kOperador0, kRed) > 300;
    }
    // The numbers enabled and the operators not: the formula waits for a number.
    static bool numbers_enabled(const QImage& client) {
        return darkest(client, kNumero0.adjusted(8, 8, -8, -8)) < 32 && !operators_enabled(client);
    }

    std::unique_ptr<WaylandSession> session;
    KiroOnWayland kiro;
};

TEST_F(Wayland, WholeGameThenTheFarewellWithItsSparksAndABackgroundClickEnds) {
    ASSERT_NO_FATAL_FAILURE(kiro.start(*session));
    QImage area = kiro.client_showing(
        "the marquee", [](const QImage& c) { return count_near(c, kMensaje, kYellow) > 20; });
    EXPECT_EQ(own_lines(kiro.program->standard_error()), "") << "a quiet start";
    EXPECT_GT(count_near(area, kMensaje, kYellow), 20) << "the marquee";

    // Full screen, which sway offers any window, leaves KIRO as it is once
    // sway has settled, which a busy machine slows down. The game started
    // after the request has its clock drawn once KIRO has had the request,
    // and sway then shows it full screen until KIRO has turned it down.
    const QRect normal = kiro.window;
    ASSERT_TRUE(session->ask_full_screen(QStringLiteral("KIRO")));
    ASSERT_NO_FATAL_FAILURE(kiro.key("F2"));
    area = kiro.client_showing("the clock of a running game",
                               [](const QImage& c) { return count_near(c, kClock, kBlue) > 300; });
    EXPECT_GT(count_near(area, kClock, kBlue), 300) << "the clock of a running game";
    std::vector<WaylandSession::View> asked;
    poll_until(3000, [&] {
        asked = session->views(QStringLiteral("KIRO"));
        return asked.size() == 1 && !asked.front().full_screen && asked.front().content == normal;
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked.front().full_screen);
    EXPECT_EQ(asked.front().content, normal);
    // The later checks read KIRO where sway shows it now.
    kiro.window = asked.front().content;

    // Every play of a game with the four offered numbers in their order, added up: each
    // is judged at its fourth number, which empties the formula again.
    for (int play = 1; play <= test_support::kPlaysPerGame; ++play) {
        SCOPED_TRACE(play);
        for (int i = 0; i < 4; ++i) {
            ASSERT_NO_FATAL_FAILURE(kiro.click(kNumero0.translated(i * kButtonStep, 0)));
            if (i < 3) {
                area = kiro.client_showing("the operators enabled", operators_enabled);
                EXPECT_LT(darkest(area, kValor0.adjusted(8, 8, -8, -8)), 60)
                    << "a number in VALOR(0)";
                ASSERT_NO_FATAL_FAILURE(kiro.click(kOperador0));
                kiro.client_showing("the numbers enabled", numbers_enabled);
            }
        }
        if (play < test_support::kPlaysPerGame) {
            area = kiro.client_showing("an empty formula", [](const QImage& c) {
                return darkest(c, kValor0.adjusted(8, 8, -8, -8)) > 100;
            });
            EXPECT_GT(darkest(area, kValor0.adjusted(8, 8, -8, -8)), 100)
                << "an empty formula for the next play";
        }
    }
    // The game's end: its score in a box titled KIRO, closed with Enter.
    poll_until(kShowMs, [&] { return session->windows(QStringLiteral("KIRO")).size() == 2; });
    ASSERT_EQ(session->windows(QStringLiteral("KIRO")).size(), 2u) << "the final box";
    ASSERT_NO_FATAL_FAILURE(kiro.key("Return"));
    poll_until(3000, [&] { return session->windows(QStringLiteral("KIRO")).size() == 1; });
    ASSERT_EQ(session->windows(QStringLiteral("KIRO")).size(), 1u) << "the box closed";
    area = kiro.client_showing(
        "the marquee again", [](const QImage& c) { return count_near(c, kMensaje, kYellow) > 20; });
    EXPECT_GT(darkest(area, kNumero0.adjusted(8, 8, -8, -8)), 48) << "numbers greyed";
    EXPECT_GT(count_near(area, kMensaje, kYellow), 20) << "the marquee again";

    ASSERT_NO_FATAL_FAILURE(kiro.key("ctrl+x"));
    EXPECT_TRUE(session->wait_for_no_window(QStringLiteral("KIRO")));
    const auto farewell = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(farewell);
    EXPECT_EQ(farewell->size(), kFinalSize);
    const std::vector<WaylandSession::View> final_views = session->views(QStringLiteral("FINAL"));
    ASSERT_EQ(final_views.size(), 1u);
    EXPECT_FALSE(final_views.front().framed) << "no title bar, no border";
    const QImage shot = farewell_with_sparks(*session, *farewell);
    ASSERT_EQ(shot.size(), kFinalSize) << session->report().toStdString();
    EXPECT_GT(count_near(shot, kImage1, kYellow, 8), 500) << "the banner";
    const std::array<int, 3> sparks = spark_pixels(shot);
    EXPECT_GT(sparks[0], 10) << "yellow-orange sparks";
    EXPECT_GT(sparks[1], 10) << "blue sparks";
    EXPECT_GT(sparks[2], 10) << "magenta sparks";

    ASSERT_TRUE(session->click(farewell->topLeft() + kBackground))
        << session->report().toStdString();
    ASSERT_TRUE(kiro.program->wait_for_exit(kExitMs)) << "the program still runs";
    EXPECT_FALSE(kiro.program->crashed());
    EXPECT_EQ(kiro.program->exit_code(), 0);
    EXPECT_EQ(own_lines(kiro.program->standard_error()), "");
}

// FINAL has the keyboard focus as it appears: Enter, with no click first,
// presses its hidden exit button.
TEST_F(Wayland, FarewellTakesTheKeysAsItAppears) {
    ASSERT_NO_FATAL_FAILURE(kiro.start(*session));
    kiro.client_showing("the marquee",
                        [](const QImage& c) { return count_near(c, kMensaje, kYellow) > 20; });
    ASSERT_NO_FATAL_FAILURE(kiro.key("ctrl+x"));
    const auto farewell = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(farewell);
    picture_showing(*session, *farewell, "the banner",
                    [](const QImage& s) { return count_near(s, kImage1, kYellow, 8) > 500; });
    ASSERT_NO_FATAL_FAILURE(kiro.key("Return"));
    ASSERT_TRUE(kiro.program->wait_for_exit(kExitMs)) << "the program still runs";
    EXPECT_EQ(kiro.program->exit_code(), 0);
    EXPECT_EQ(own_lines(kiro.program->standard_error()), "");
}

#if KIRO_OWN_TITLE_BAR
// The marks in the right half of KIRO's title bar, right of its title. The
// bar and the menu bar under it are of one colour from the black ground's
// first row (the first row black across 300 pixels) up to the frame's edge.
int title_bar_marks_right_of_title(const QImage& screen) {
    int ground = -1;
    int left = 0;
    int right = 0;
    for (int y = 0; y < screen.height() && ground < 0; ++y) {
        std::vector<int> black;
        for (int x = 0; x < screen.width(); ++x) {
            if (near(screen.pixelColor(x, y), kBlack, 4)) {
                black.push_back(x);
            }
        }
        if (black.size() > 300) {
            ground = y;
            left = black.front();
            right = black.back();
        }
    }
    if (ground < 2) {
        return -1;
    }
    const int from = (left + right) / 2 + 40;  // past the title "KIRO"
    const QRgb bar = screen.pixel(from, ground - 2);
    int top = ground - 2;
    while (top > 0 && screen.pixel(from, top - 1) == bar) {
        --top;
    }
    int marks = 0;
    int last = -100;
    for (int x = from; x <= right; ++x) {
        bool ink = false;
        for (int y = top; y < ground && !ink; ++y) {
            ink = !near(screen.pixelColor(x, y), QColor(bar), 24);
        }
        if (ink) {
            marks += x - last >= 4 ? 1 : 0;
            last = x;
        }
    }
    return marks;
}
#endif

// Neither weston nor GNOME draws title bars for Wayland clients: Qt draws
// them. weston has no way to send input here, so this test only starts the
// program and looks at it.
TEST(Weston, StartsQuietlyAndShowsKiro) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = desktop_environment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QStringList environment = env.toStringList();
    QString why_not;
    const pid_t weston =
        spawn_group({QStringLiteral("weston"), QStringLiteral("--backend=headless-backend.so"),
                     QStringLiteral("--use-pixman"), QStringLiteral("--width=1024"),
                     QStringLiteral("--height=768"), QStringLiteral("--socket=kiro-test"),
                     QStringLiteral("--idle-time=0"), QStringLiteral("--debug")},
                    environment, dir.filePath(QStringLiteral("weston.log")), &why_not);
    if (weston == 0) {
        cannot_run_here(why_not);
        return;
    }
    struct Stop {
        pid_t group;
        ~Stop() { end_process_group(group); }
    } stop{weston};
    ASSERT_TRUE(poll_until(10000, [&] {
        return QFile::exists(dir.filePath(QStringLiteral("kiro-test"))) || has_ended(weston);
    }));
    ASSERT_FALSE(has_ended(weston))
        << read_file(dir.filePath(QStringLiteral("weston.log"))).toStdString();

    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("kiro-test"));
    Program program(QStringLiteral(KIRO_PROGRAM), {}, env, dir.path());
    ASSERT_TRUE(program.started());

    // weston's screenshooter writes the whole screen into its working folder.
    const auto shoot = [&]() -> QImage {
        const QStringList names{QStringLiteral("wayland-screenshot-*.png")};
        for (const QString& old : QDir(dir.path()).entryList(names, QDir::Files)) {
            QFile::remove(dir.filePath(old));
        }
        QProcess shooter;
        shooter.setProcessEnvironment(env);
        shooter.setWorkingDirectory(dir.path());
        shooter.start(QStringLiteral("weston-screenshooter"), QStringList());
        if (!shooter.waitForFinished(10000)) {
            return {};
        }
        const QStringList shots = QDir(dir.path()).entryList(names, QDir::Files);
        return shots.size() == 1 ? QImage(dir.filePath(shots.front())) : QImage();
    };
    const auto client_area = [](const QImage& screen) {
        return count_near(screen, screen.rect(), kBlack, 4);
    };
    const auto labels = [](const QImage& screen) {
        return count_near(screen, screen.rect(), kMagenta, 8);
    };
    QImage screen;
    poll_until(kShowMs, [&] {
        screen = shoot();
        return client_area(screen) > kClientWidth * 200 && labels(screen) > 100;
    });
    ASSERT_TRUE(program.running());
    ASSERT_FALSE(screen.isNull()) << "no screenshot";
    EXPECT_GT(client_area(screen), kClientWidth * 200) << "the client area";
    EXPECT_GT(labels(screen), 100) << "JUGADA and PUNTAJE";
#if KIRO_OWN_TITLE_BAR
    // The program's title bar: right of the title, the close box alone.
    EXPECT_EQ(title_bar_marks_right_of_title(screen), 1);
#endif

    program.stop();
    EXPECT_EQ(own_lines(program.standard_error()), "") << "nothing on standard error";
}

}  // namespace
}  // namespace kiro::e2e

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/processes.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/wayland_session.h"
#include "tests/e2e/x_test.h"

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

    // The screen at `rect`. Where it cannot be had, the compositor is in
    // trouble: a fatal failure saying so, and the test stops there.
    void shoot(QRect rect, QImage* shot) const {
        *shot = session->screenshot(rect);
        ASSERT_EQ(shot->size(), rect.size()) << session->report().toStdString();
    }
    // KIRO's client area below its menu bar.
    void client(QImage* area) const {
        ASSERT_NO_FATAL_FAILURE(shoot(kiro, area));
        *area = area->copy(0, kiro.height() - kClientHeight, kClientWidth, kClientHeight);
    }
    void click(QRect control) {
        const QPoint at = kiro.topLeft() + QPoint(0, kiro.height() - kClientHeight);
        ASSERT_TRUE(session->click(at + control.center())) << session->report().toStdString();
        QThread::msleep(100);
    }
    void key(const char* keys) const {
        ASSERT_TRUE(session->key(QString::fromLatin1(keys))) << session->report().toStdString();
        QThread::msleep(150);
    }

    std::unique_ptr<WaylandSession> session;
    QRect kiro;
};

TEST_F(Wayland, WholeGameThenTheFarewellWithItsSparksAndABackgroundClickEnds) {
    Program& program = session->launch(QStringLiteral(KIRO_PROGRAM));
    ASSERT_TRUE(program.started());
    const auto found = session->wait_for_window(QStringLiteral("KIRO"));
    ASSERT_TRUE(found) << "stderr: " << program.standard_error().toStdString();
    const std::optional<QRect> place = session->wait_for_settled_window(QStringLiteral("KIRO"));
    ASSERT_TRUE(place) << "KIRO does not stay in one place";
    kiro = *place;
    ASSERT_EQ(kiro.width(), kClientWidth);
    ASSERT_GT(kiro.height(), kClientHeight + 10) << "a menu bar above the client area";
    QThread::msleep(500);
    EXPECT_EQ(own_lines(program.standard_error()), "") << "a quiet start";
    QImage area;
    ASSERT_NO_FATAL_FAILURE(client(&area));
    EXPECT_GT(count_near(area, kMensaje, kYellow), 20) << "the marquee";

    // Full screen, which sway offers any window, leaves KIRO as it is once
    // sway has settled, which a busy machine slows down. The later checks
    // read KIRO where sway shows it then.
    ASSERT_TRUE(session->ask_full_screen(QStringLiteral("KIRO")));
    QThread::msleep(700);
    std::vector<WaylandSession::View> asked;
    poll_until(3000, [&] {
        asked = session->views(QStringLiteral("KIRO"));
        return asked.size() == 1 && !asked.front().full_screen && asked.front().content == kiro;
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked.front().full_screen);
    EXPECT_EQ(asked.front().content, kiro);
    kiro = asked.front().content;

    ASSERT_NO_FATAL_FAILURE(key("F2"));
    QThread::msleep(700);
    ASSERT_NO_FATAL_FAILURE(client(&area));
    EXPECT_GT(count_near(area, kClock, kBlue), 300) << "the clock of a running game";

    // Five plays of the four offered numbers in their order, added up: each
    // is judged at its fourth number, which empties the formula again.
    for (int play = 1; play <= 5; ++play) {
        SCOPED_TRACE(play);
        for (int i = 0; i < 4; ++i) {
            ASSERT_NO_FATAL_FAILURE(click(kNumero0.translated(i * kButtonStep, 0)));
            if (i < 3) {
                ASSERT_NO_FATAL_FAILURE(client(&area));
                EXPECT_LT(darkest(area, kValor0.adjusted(8, 8, -8, -8)), 60)
                    << "a number in VALOR(0)";
                ASSERT_NO_FATAL_FAILURE(click(kOperador0));
            }
        }
        if (play < 5) {
            ASSERT_NO_FATAL_FAILURE(client(&area));
            EXPECT_GT(darkest(area, kValor0.adjusted(8, 8, -8, -8)), 100)
                << "an empty formula for the next play";
        }
    }
    // The game's end: its score in a box titled KIRO, closed with Enter.
    QThread::msleep(300);
    ASSERT_EQ(session->windows(QStringLiteral("KIRO")).size(), 2u) << "the final box";
    ASSERT_NO_FATAL_FAILURE(key("Return"));
    EXPECT_TRUE(session->wait_for_window(QStringLiteral("KIRO")));
    poll_until(3000, [&] { return session->windows(QStringLiteral("KIRO")).size() == 1; });
    ASSERT_EQ(session->windows(QStringLiteral("KIRO")).size(), 1u) << "the box closed";
    QThread::msleep(700);
    ASSERT_NO_FATAL_FAILURE(client(&area));
    EXPECT_GT(darkest(area, kNumero0.adjusted(8, 8, -8, -8)), 100) << "numbers greyed";
    EXPECT_GT(count_near(area, kMensaje, kYellow), 20) << "the marquee again";

    ASSERT_NO_FATAL_FAILURE(key("ctrl+x"));
    EXPECT_TRUE(session->wait_for_no_window(QStringLiteral("KIRO")));
    const auto farewell = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(farewell);
    EXPECT_EQ(farewell->size(), kFinalSize);
    const std::vector<WaylandSession::View> final_views = session->views(QStringLiteral("FINAL"));
    ASSERT_EQ(final_views.size(), 1u);
    EXPECT_FALSE(final_views.front().framed) << "no title bar, no border";
    QThread::msleep(2000);
    QImage shot;
    ASSERT_NO_FATAL_FAILURE(shoot(*farewell, &shot));
    ASSERT_EQ(shot.size(), kFinalSize);
    EXPECT_GT(count_near(shot, kImage1, kYellow, 8), 500) << "the banner";
    const std::array<int, 3> sparks = spark_pixels(shot);
    EXPECT_GT(sparks[0], 10) << "yellow-orange sparks";
    EXPECT_GT(sparks[1], 10) << "blue sparks";
    EXPECT_GT(sparks[2], 10) << "magenta sparks";

    ASSERT_TRUE(session->click(farewell->topLeft() + kBackground))
        << session->report().toStdString();
    ASSERT_TRUE(program.wait_for_exit(2000)) << "the program still runs";
    EXPECT_FALSE(program.crashed());
    EXPECT_EQ(program.exit_code(), 0);
    EXPECT_EQ(own_lines(program.standard_error()), "");
}

// FINAL has the keyboard focus as it appears: Enter, with no click first,
// presses its hidden exit button.
TEST_F(Wayland, FarewellTakesTheKeysAsItAppears) {
    Program& program = session->launch(QStringLiteral(KIRO_PROGRAM));
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(session->wait_for_window(QStringLiteral("KIRO")))
        << "stderr: " << program.standard_error().toStdString();
    QThread::msleep(300);
    ASSERT_NO_FATAL_FAILURE(key("ctrl+x"));
    ASSERT_TRUE(session->wait_for_window(QStringLiteral("FINAL")));
    QThread::msleep(300);
    ASSERT_NO_FATAL_FAILURE(key("Return"));
    ASSERT_TRUE(program.wait_for_exit(2000)) << "the program still runs";
    EXPECT_EQ(program.exit_code(), 0);
    EXPECT_EQ(program.standard_error().toStdString(), "");
}

// Neither weston nor GNOME draws title bars for Wayland clients: Qt draws its
// own. weston has no way to send input here, so this test only starts the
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
    QThread::msleep(2000);
    ASSERT_TRUE(program.running());

    // weston's screenshooter writes the whole screen into its working folder.
    QProcess shooter;
    shooter.setProcessEnvironment(env);
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), QStringList());
    ASSERT_TRUE(shooter.waitForFinished(10000));
    const QStringList shots =
        QDir(dir.path()).entryList({QStringLiteral("wayland-screenshot-*.png")}, QDir::Files);
    ASSERT_EQ(shots.size(), 1);
    const QImage screen(dir.filePath(shots.front()));
    ASSERT_FALSE(screen.isNull());
    EXPECT_GT(count_near(screen, screen.rect(), kBlack, 4), kClientWidth * 200)
        << "the client area";
    EXPECT_GT(count_near(screen, screen.rect(), kMagenta, 8), 100) << "JUGADA and PUNTAJE";

    program.stop();
    EXPECT_EQ(own_lines(program.standard_error()), "") << "nothing on standard error";
}

}  // namespace
}  // namespace kiro::e2e

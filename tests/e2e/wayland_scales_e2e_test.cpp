// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on Wayland screens of scale 2, and moved between screens
// of two scales: its pictures, clock, banner, captions and sparks are drawn
// at the pixels of the screen they are on.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/processes.h"
#include "tests/e2e/scaled_pictures.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/wayland_session.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

constexpr int kShowMs = 5000;

class WaylandScreens : public ::testing::Test {
  protected:
    void start(double scale) {
        QString why_not;
        session = WaylandSession::start(&why_not, scale);
        if (!session) {
            cannot_run_here(QStringLiteral("no Wayland compositor can be started here: ") +
                            why_not);
            return;
        }
        program = &session->launch(QStringLiteral(KIRO_PROGRAM));
        ASSERT_TRUE(program->started());
        ASSERT_TRUE(session->wait_for_window(QStringLiteral("KIRO")))
            << "stderr: " << program->standard_error().toStdString();
        ASSERT_NO_FATAL_FAILURE(settle(QStringLiteral("KIRO"), &kiro));
    }

    // The window's place once the compositor has settled it.
    void settle(const QString& title, QRect* place) const {
        const std::optional<QRect> settled = session->wait_for_settled_window(title);
        ASSERT_TRUE(settled) << title.toStdString() << " does not stay in one place; "
                             << session->report().toStdString();
        *place = *settled;
    }

    // A picture of the window at `factor` once `ready` holds for it, or the
    // last one after the wait: the checks that follow then say what is wrong.
    QImage shot_when(QRect window, double factor, const std::function<bool(const QImage&)>& ready) {
        QImage shot;
        poll_until(kShowMs, [&] {
            shot = session->screenshot(window);
            return shot.size() == window.size() * factor && ready(shot);
        });
        EXPECT_EQ(shot.size(), window.size() * factor) << session->report().toStdString();
        return shot;
    }

    // KIRO's client area below its menu bar, in a picture of the window at `factor`.
    static QImage client(const QImage& shot, double factor) {
        const QSize area = QSize(kClientWidth, kClientHeight) * factor;
        return shot.copy(0, shot.height() - area.height(), area.width(), area.height());
    }

    // KIRO drawn, as a picture of it at `factor` shows.
    static std::function<bool(const QImage&)> drawn(double factor) {
        return [factor](const QImage& s) { return equals_sign_shows(client(s, factor), factor); };
    }

    // The clock of a running game, its face in blue.
    static bool clock_shows(const QImage& shot, double factor) {
        return count_near(client(shot, factor), to_device(kClock, factor), kBlue, 0) >
               to_device(20, factor) * to_device(20, factor);
    }

    // Sparks of every palette, spread down to below the links.
    static bool sparks_show(const QImage& shot, double factor) {
        const std::array<int, 3> sparks = spark_pixels(shot);
        return sparks[0] > 10 && sparks[1] > 10 && sparks[2] > 10 &&
               sparks_below_the_links(shot, factor) > 40;
    }

    // Enter presses FINAL's hidden exit button: the program ends, quietly.
    void leave_from_farewell() const {
        ASSERT_TRUE(session->key(QStringLiteral("Return"))) << session->report().toStdString();
        ASSERT_TRUE(program->wait_for_exit(2000)) << "the program still runs";
        EXPECT_FALSE(program->crashed());
        EXPECT_EQ(program->exit_code(), 0);
        EXPECT_EQ(own_lines(program->standard_error()), "");
    }

    std::unique_ptr<WaylandSession> session;
    Program* program = nullptr;
    QRect kiro;
};

TEST_F(WaylandScreens, AtScaleTwoEveryPictureIsDrawnAtTheScreensPixels) {
    ASSERT_NO_FATAL_FAILURE(start(2));
    if (IsSkipped()) {
        return;
    }
    const QImage start_shot = shot_when(kiro, 2, drawn(2));
    expect_sharp_equals_sign(client(start_shot, 2), 2);
    keep(start_shot, "kiro-start-wayland@2x.png");

    ASSERT_TRUE(session->key(QStringLiteral("F2"))) << session->report().toStdString();
    const QImage game = shot_when(kiro, 2, [](const QImage& s) { return clock_shows(s, 2); });
    expect_clock_drawn_for_the_screen(client(game, 2), 2);

    ASSERT_TRUE(session->key(QStringLiteral("ctrl+x"))) << session->report().toStdString();
    ASSERT_TRUE(session->wait_for_window(QStringLiteral("FINAL")));
    QRect farewell;
    ASSERT_NO_FATAL_FAILURE(settle(QStringLiteral("FINAL"), &farewell));
    EXPECT_EQ(farewell.size(), kFinalSize);
    const QImage sparks = shot_when(farewell, 2, [](const QImage& s) { return sparks_show(s, 2); });
    expect_farewell_at_the_screens_pixels(sparks, 2);
    keep(sparks, "final-wayland@2x.png");
    ASSERT_NO_FATAL_FAILURE(leave_from_farewell());
}

// A window moved to a screen of another scale is drawn afresh at that
// screen's pixels, and again when it comes back.
TEST_F(WaylandScreens, MovedToAScreenOfAnotherScaleEveryPictureIsDrawnForIt) {
    ASSERT_NO_FATAL_FAILURE(start(1));
    if (IsSkipped()) {
        return;
    }
    const std::optional<QString> dense = session->add_screen(2);
    ASSERT_TRUE(dense) << "no second screen: " << session->report().toStdString();
    const QRect first(0, 0, 1024, 768);
    ASSERT_TRUE(first.contains(kiro)) << "KIRO opens on the first screen";
    expect_sharp_equals_sign(client(shot_when(kiro, 1, drawn(1)), 1), 1);

    const auto move = [&](const QString& title, const QString& screen, QRect* place) {
        ASSERT_TRUE(session->move_to_screen(title, screen)) << session->report().toStdString();
        const QRect before = *place;
        ASSERT_TRUE(poll_until(kShowMs,
                               [&] {
                                   const std::vector<QRect> now = session->windows(title);
                                   return now.size() == 1 && now.front() != before;
                               }))
            << title.toStdString() << " did not move";
        ASSERT_NO_FATAL_FAILURE(settle(title, place));
    };
    ASSERT_NO_FATAL_FAILURE(move(QStringLiteral("KIRO"), *dense, &kiro));
    ASSERT_FALSE(first.intersects(kiro)) << "KIRO on the second screen";
    const QImage moved = shot_when(kiro, 2, drawn(2));
    expect_sharp_equals_sign(client(moved, 2), 2);
    keep(moved, "kiro-moved-wayland@2x.png");

    ASSERT_TRUE(session->key(QStringLiteral("F2"))) << session->report().toStdString();
    expect_clock_drawn_for_the_screen(
        client(shot_when(kiro, 2, [](const QImage& s) { return clock_shows(s, 2); }), 2), 2);

    // FINAL opens where KIRO was, and comes back to the first screen.
    ASSERT_TRUE(session->key(QStringLiteral("ctrl+x"))) << session->report().toStdString();
    ASSERT_TRUE(session->wait_for_window(QStringLiteral("FINAL")));
    QRect farewell;
    ASSERT_NO_FATAL_FAILURE(settle(QStringLiteral("FINAL"), &farewell));
    ASSERT_FALSE(first.intersects(farewell)) << "FINAL on the second screen";
    expect_farewell_at_the_screens_pixels(
        shot_when(farewell, 2, [](const QImage& s) { return sparks_show(s, 2); }), 2);
    ASSERT_NO_FATAL_FAILURE(move(QStringLiteral("FINAL"), QStringLiteral("HEADLESS-1"), &farewell));
    ASSERT_TRUE(first.contains(farewell)) << "FINAL back on the first screen";
    expect_farewell_at_the_screens_pixels(
        shot_when(farewell, 1, [](const QImage& s) { return sparks_show(s, 1); }), 1);
    ASSERT_NO_FATAL_FAILURE(leave_from_farewell());
}

}  // namespace
}  // namespace kiro::e2e

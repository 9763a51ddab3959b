// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on Wayland screens of scale 2, and moved between screens
// of two scales: its pictures, clock, banner, captions and sparks are drawn
// at the pixels of the screen they are on.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "tests/e2e/kiro_session.h"
#include "tests/e2e/processes.h"
#include "tests/e2e/scaled_pictures.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/wayland_session.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

class WaylandScreens : public ::testing::Test {
  protected:
    void start(double screen_scale) {
        QString why_not;
        session = WaylandSession::start(&why_not, screen_scale);
        if (!session) {
            cannot_run_here(QStringLiteral("no Wayland compositor can be started here: ") +
                            why_not);
            return;
        }
        ASSERT_NO_FATAL_FAILURE(kiro.start(
            *session,
            {.added = {}, .scale = 1, .timeout_ms = 10000, .screen_scale = screen_scale}));
    }

    // KIRO drawn, its equals sign showing.
    void expect_sharp_equals_sign_now() const {
        const double at = kiro.screen_scale;
        expect_sharp_equals_sign(
            kiro.client_showing("the equals sign",
                                [at](const QImage& c) { return equals_sign_shows(c, at); }),
            at);
    }

    // A game started: its clock, drawn for the screen.
    void expect_clock_of_a_new_game() const {
        ASSERT_NO_FATAL_FAILURE(kiro.key(QStringLiteral("F2")));
        const double at = kiro.screen_scale;
        const QImage game = kiro.client_showing("the clock", [at](const QImage& c) {
            return count_near(c, to_device(kClock, at), kBlue, 0) >
                   to_device(20, at) * to_device(20, at);
        });
        expect_clock_drawn_for_the_screen(game, at);
    }

    // FINAL, at `factor`, once its sparks have spread below the links.
    QImage farewell_at(const QRect& farewell, double factor) const {
        const QImage shot = picture_showing(
            *session, farewell, "sparks of every palette below the links",
            [factor](const QImage& s) {
                return s.size() == kFinalSize * factor && sparks_of_every_palette(s) &&
                       sparks_below_the_links(s, factor) > 40;
            });
        EXPECT_EQ(shot.size(), kFinalSize * factor);
        return shot;
    }

    // Ctrl+X leaves KIRO for FINAL; its place once the compositor has settled it.
    void open_farewell(QRect* farewell) const {
        ASSERT_NO_FATAL_FAILURE(kiro.key(QStringLiteral("ctrl+x")));
        ASSERT_TRUE(session->wait_for_window(QStringLiteral("FINAL")));
        ASSERT_NO_FATAL_FAILURE(settle(QStringLiteral("FINAL"), farewell));
    }

    // The one window titled `title` once the compositor has settled it.
    void settle(const QString& title, QRect* place) const {
        const std::optional<QRect> settled = session->wait_for_settled_window(title);
        ASSERT_TRUE(settled) << title.toStdString() << " does not stay in one place; "
                             << session->report().toStdString();
        *place = *settled;
    }

    // Moves the window to the screen and waits until it stands there.
    void move(const QString& title, const QString& screen, QRect* place) const {
        ASSERT_TRUE(session->move_to_screen(title, screen)) << session->report().toStdString();
        const QRect before = *place;
        ASSERT_TRUE(poll_until(kShowMs,
                               [&] {
                                   const std::vector<QRect> now = session->windows(title);
                                   return now.size() == 1 && now.front() != before;
                               }))
            << title.toStdString() << " did not move";
        ASSERT_NO_FATAL_FAILURE(settle(title, place));
    }

    // Enter presses FINAL's hidden exit button: the program ends, quietly.
    void leave_from_farewell() const {
        ASSERT_NO_FATAL_FAILURE(kiro.key(QStringLiteral("Return")));
        ASSERT_TRUE(kiro.program->wait_for_exit(kExitMs)) << "the program still runs";
        EXPECT_FALSE(kiro.program->crashed());
        EXPECT_EQ(kiro.program->exit_code(), 0);
        EXPECT_EQ(own_lines(kiro.program->standard_error()), "");
    }

    std::unique_ptr<WaylandSession> session;
    KiroOnWayland kiro;
};

TEST_F(WaylandScreens, AtScaleTwoEveryPictureIsDrawnAtTheScreensPixels) {
    ASSERT_NO_FATAL_FAILURE(start(2));
    if (IsSkipped()) {
        return;
    }
    ASSERT_NO_FATAL_FAILURE(expect_sharp_equals_sign_now());
    keep(picture(*session, kiro.window), "kiro-start-wayland@2x.png");
    ASSERT_NO_FATAL_FAILURE(expect_clock_of_a_new_game());

    QRect farewell;
    ASSERT_NO_FATAL_FAILURE(open_farewell(&farewell));
    EXPECT_EQ(farewell.size(), kFinalSize);
    const QImage sparks = farewell_at(farewell, 2);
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
    const QRect first = WaylandSession::first_screen();
    ASSERT_TRUE(first.contains(kiro.window)) << "KIRO opens on the first screen";
    ASSERT_NO_FATAL_FAILURE(expect_sharp_equals_sign_now());

    ASSERT_NO_FATAL_FAILURE(move(QStringLiteral("KIRO"), *dense, &kiro.window));
    ASSERT_FALSE(first.intersects(kiro.window)) << "KIRO on the second screen";
    kiro.screen_scale = 2;
    ASSERT_NO_FATAL_FAILURE(expect_sharp_equals_sign_now());
    keep(picture(*session, kiro.window), "kiro-moved-wayland@2x.png");
    ASSERT_NO_FATAL_FAILURE(expect_clock_of_a_new_game());

    // FINAL opens where KIRO was, and comes back to the first screen.
    QRect farewell;
    ASSERT_NO_FATAL_FAILURE(open_farewell(&farewell));
    ASSERT_FALSE(first.intersects(farewell)) << "FINAL on the second screen";
    expect_farewell_at_the_screens_pixels(farewell_at(farewell, 2), 2);
    ASSERT_NO_FATAL_FAILURE(
        move(QStringLiteral("FINAL"), WaylandSession::first_screen_name(), &farewell));
    ASSERT_TRUE(first.contains(farewell)) << "FINAL back on the first screen";
    expect_farewell_at_the_screens_pixels(farewell_at(farewell, 1), 1);
    ASSERT_NO_FATAL_FAILURE(leave_from_farewell());
}

}  // namespace
}  // namespace kiro::e2e

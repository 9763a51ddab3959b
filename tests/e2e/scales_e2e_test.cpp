// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on screens of several scales (Qt's scale factor under
// Xvfb): its pictures, clock, banner and sparks are drawn at the screen's own
// pixels, never a smaller picture scaled up.
#include <memory>
#include <string>

#include "tests/e2e/kiro_session.h"
#include "tests/e2e/scaled_pictures.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

// Runs the program at three scale factors and checks its windows pixel by pixel. Each test brings
// up one view, waits for a picture in which that view shows, and only then hands it to the
// sharpness checks or counts its pixels. Places and lengths are written in the window's own pixels
// and converted before they meet a screenshot. At factor 2 the pictures are also offered to keep
// for the documentation.
struct Scale {
    const char* name;
    double factor;
};

// GoogleTest finds this through the namespace of Scale, so the two have to stay together; a
// failure then reads "scale 1.5".
void PrintTo(const Scale& scale, std::ostream* os) {
    *os << "scale " << scale.factor;
}

class Scales : public ::testing::TestWithParam<Scale> {
  protected:
    // Runs before each test at each scale, so the 4 tests at 3 scales make 12 sessions, and a test
    // is free to end its program.
    void SetUp() override {
        // A screen as large as a dense laptop's, which holds KIRO at twice its size.
        QString why_not;
        session = XSession::start(&why_not, QSize(2560, 1600), Desktop::bare);
        if (!session) {
            cannot_run_here(QStringLiteral("no X session can be started here: ") + why_not);
            return;
        }
        ASSERT_NO_FATAL_FAILURE(kiro.start(*session, {.added = {}, .scale = GetParam().factor}));
    }

    // Bounds on pixel counts are areas, hence device(20) * device(20) in the tests: at 1.5, 20
    // pixels become 30 and the bound 900 instead of 400.
    int device(double v) const { return kiro.device(v); }
    QRect device(const QRect& r) const { return kiro.device(r); }

    // Declared before kiro and so destroyed after it: the program's side goes first, the session
    // it was started on last.
    std::unique_ptr<XSession> session;
    KiroOnX kiro;
};

TEST_P(Scales, PicturesHaveSharpEdgesInTheirOwnColours) {
    const double factor = GetParam().factor;
    const QImage start = kiro.client_showing(
        "the equals sign", [&](const QImage& c) { return equals_sign_shows(c, factor); });
    ASSERT_FALSE(start.isNull());
    expect_sharp_equals_sign(start, GetParam().factor);
    if (GetParam().factor == 2) {
        keep(session->screenshot(kiro.window), "kiro-start@2x.png");
        // Widened by 8 of the window's own pixels on each side before the conversion, which makes
        // a margin of 16 in the picture at factor 2.
        keep(start.copy(device(kEntryRow.adjusted(-8, -8, 8, 8))), "disabled-row@2x.png");
    }
}

TEST_P(Scales, ClockIsDrawnForTheScreen) {
    kiro.key("F2");
    const QImage game = kiro.client_showing("the clock's face", [&](const QImage& c) {
        // At factor 2 this asks for more than 1600 blue pixels where the clock is, so a few stray
        // ones do not pass for its face.
        return count_near(c, device(kClock), kBlue, 0) > device(20) * device(20);
    });
    ASSERT_FALSE(game.isNull());
    expect_clock_drawn_for_the_screen(game, GetParam().factor);
    if (GetParam().factor == 2) {
        keep(session->screenshot(kiro.window), "kiro-mid-game@2x.png");
    }
}

// AYUDA at the scale, its rules in the text box.
TEST_P(Scales, HelpOpensAtTheScale) {
    kiro.key("F1");
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help) << "stderr: " << kiro.standard_error();
    EXPECT_EQ(session->geometry(*help).size(),
              QSize(device(kHelpSize.width()), device(kHelpSize.height())));
    const QImage shot = picture_showing(*session, *help, "the rules", [&](const QImage& s) {
        return count_near(s, s.rect(), kBlue, 60) > device(20) * device(20);
    });
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(count_near(shot, shot.rect(), kBlue, 60), device(20) * device(20)) << "the rules";
    if (GetParam().factor == 2) {
        keep(shot, "ayuda@2x.png");
    }
}

TEST_P(Scales, FarewellBannerAndSparksAtTheScreensPixels) {
    kiro.key("ctrl+x");
    const auto found = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(found) << "stderr: " << kiro.standard_error();
    EXPECT_EQ(session->geometry(*found).size(),
              QSize(device(kFinalSize.width()), device(kFinalSize.height())));
    // The banner, and sparks as far down as below the links.
    const double factor = GetParam().factor;
    // Both conditions have to hold in the same picture, as the check below judges banner and
    // sparks together. The 40 lit pixels are a plain count, the same at each scale.
    const QImage shot = picture_showing(
        *session, *found, "the banner and sparks below the links", [&](const QImage& s) {
            return count_near(s, device(kImage1), kYellow, 0) > device(20) * device(20) &&
                   sparks_below_the_links(s, factor) > 40;
        });
    ASSERT_FALSE(shot.isNull());
    expect_farewell_at_the_screens_pixels(shot, GetParam().factor);
    if (GetParam().factor == 2) {
        keep(shot, "final@2x.png");
    }
    // Comes last because this click ends the program. It has to exit by itself within kExitMs and
    // with 0.
    ASSERT_TRUE(session->click(*found, QPoint(device(20), device(150))));
    EXPECT_TRUE(kiro.program->wait_for_exit(kExitMs));
    EXPECT_EQ(kiro.program->exit_code(), 0);
}

// Test names may hold only letters, digits and underscores, so the scale 1.5 goes by
// "OneAndAHalf".
std::string scale_name(const ::testing::TestParamInfo<Scale>& info) {
    return info.param.name;
}

// 1.5 is the scale at which edges can fall between pixels: 3 of the window's pixels are 4.5 of the
// screen's, while at 1 and 2 whole pixels stay whole.
INSTANTIATE_TEST_SUITE_P(X11, Scales,
                         ::testing::Values(Scale{"One", 1}, Scale{"OneAndAHalf", 1.5},
                                           Scale{"Two", 2}),
                         scale_name);

}  // namespace
}  // namespace kiro::e2e

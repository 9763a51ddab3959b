// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on screens of several scales (Qt's scale factor under
// Xvfb): its pictures, clock, banner and sparks are drawn at the screen's own
// pixels, never a smaller picture scaled up.
#include <QProcessEnvironment>
#include <QThread>
#include <memory>
#include <string>

#include "tests/e2e/scaled_pictures.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

struct Scale {
    const char* name;
    double factor;
};

void PrintTo(const Scale& scale, std::ostream* os) {
    *os << "scale " << scale.factor;
}

class Scales : public ::testing::TestWithParam<Scale> {
  protected:
    void SetUp() override {
        // A screen as large as a dense laptop's, which holds KIRO at twice its size.
        QString why_not;
        session = XSession::start(&why_not, QSize(2560, 1600), Desktop::bare);
        if (!session) {
            cannot_run_here(QStringLiteral("no X session can be started here: ") + why_not);
            return;
        }
        QProcessEnvironment scaled;
        scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(GetParam().factor));
        program = &session->launch(QStringLiteral(KIRO_PROGRAM), {}, scaled);
        ASSERT_TRUE(program->started());
        const auto found = session->wait_for_window(QStringLiteral("KIRO"));
        ASSERT_TRUE(found) << "stderr: " << program->standard_error().toStdString();
        window = *found;
        ASSERT_TRUE(session->focus(window));
        const QRect rect = session->geometry(window);
        ASSERT_EQ(rect.width(), device(kClientWidth));
        menu_height = rect.height() - device(kClientHeight);
        ASSERT_GT(menu_height, 10);
    }

    int device(double v) const { return to_device(v, GetParam().factor); }
    QRect device(const QRect& r) const { return to_device(r, GetParam().factor); }
    QImage client() const {
        const QImage shot = session->screenshot(window);
        return shot.isNull()
                   ? shot
                   : shot.copy(0, menu_height, device(kClientWidth), device(kClientHeight));
    }

    std::unique_ptr<XSession> session;
    Program* program = nullptr;
    WindowId window;
    int menu_height = 0;
};

TEST_P(Scales, PicturesHaveSharpEdgesInTheirOwnColours) {
    QThread::msleep(300);
    const QImage start = client();
    ASSERT_FALSE(start.isNull());
    expect_sharp_equals_sign(start, GetParam().factor);
    if (GetParam().factor == 2) {
        keep(session->screenshot(window), "kiro-start@2x.png");
    }
}

TEST_P(Scales, ClockIsDrawnForTheScreen) {
    ASSERT_TRUE(session->key(QStringLiteral("F2")));
    QThread::msleep(1300);
    const QImage game = client();
    ASSERT_FALSE(game.isNull());
    expect_clock_drawn_for_the_screen(game, GetParam().factor);
    if (GetParam().factor == 2) {
        keep(session->screenshot(window), "kiro-mid-game@2x.png");
    }
}

// AYUDA at the scale, its rules in the text box.
TEST_P(Scales, HelpOpensAtTheScale) {
    ASSERT_TRUE(session->key(QStringLiteral("F1")));
    const auto help = session->wait_for_window(kHelpTitle);
    ASSERT_TRUE(help) << "stderr: " << program->standard_error().toStdString();
    EXPECT_EQ(session->geometry(*help).size(), QSize(device(586), device(364)));
    QThread::msleep(300);
    const QImage shot = session->screenshot(*help);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(count_near(shot, shot.rect(), kBlue, 60), device(20) * device(20)) << "the rules";
    if (GetParam().factor == 2) {
        keep(shot, "ayuda@2x.png");
    }
}

TEST_P(Scales, FarewellBannerAndSparksAtTheScreensPixels) {
    ASSERT_TRUE(session->key(QStringLiteral("ctrl+x")));
    const auto found = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(found) << "stderr: " << program->standard_error().toStdString();
    EXPECT_EQ(session->geometry(*found).size(), QSize(device(404), device(209)));
    QThread::msleep(2000);
    const QImage shot = session->screenshot(*found);
    ASSERT_FALSE(shot.isNull());
    expect_farewell_at_the_screens_pixels(shot, GetParam().factor);
    if (GetParam().factor == 2) {
        keep(shot, "final@2x.png");
    }
    ASSERT_TRUE(session->click(*found, QPoint(device(20), device(150))));
    EXPECT_TRUE(program->wait_for_exit(2000));
    EXPECT_EQ(program->exit_code(), 0);
}

std::string scale_name(const ::testing::TestParamInfo<Scale>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(X11, Scales,
                         ::testing::Values(Scale{"One", 1}, Scale{"OneAndAHalf", 1.5},
                                           Scale{"Two", 2}),
                         scale_name);

}  // namespace
}  // namespace kiro::e2e

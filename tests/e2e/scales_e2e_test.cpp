// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on screens of several scales (Qt's scale factor under
// Xvfb): its pictures, clock, banner and sparks are drawn at the screen's own
// pixels, never a smaller picture scaled up.
#include <QProcessEnvironment>
#include <QSet>
#include <QThread>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

const QColor kSilver(192, 192, 192);
const QColor kGrey(153, 153, 153);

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

    // A length or a place of the window's own pixels in the screen's pixels.
    int device(double v) const { return int(std::floor(v * GetParam().factor + 0.5)); }
    QRect device(const QRect& r) const {
        return QRect(QPoint(device(r.left()), device(r.top())),
                     QPoint(device(r.right() + 1) - 1, device(r.bottom() + 1) - 1));
    }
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

// The smallest rectangle of the pixels of exactly this colour within `area`.
QRect extent(const QImage& image, const QRect& area, const QColor& colour) {
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

QSet<QRgb> colours(const QImage& image, const QRect& area) {
    QSet<QRgb> seen;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            seen.insert(image.pixel(x, y) | 0xff000000u);
        }
    }
    return seen;
}

// Blocks of 2 x 2 pixels, from `area`'s corner, that are not of one colour:
// a picture doubled pixel for pixel has none.
int mixed_blocks(
    const QImage& image, const QRect& area,
    const std::function<bool(QRgb)>& counted = [](QRgb) { return true; }) {
    int mixed = 0;
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const QRgb a = image.pixel(x, y);
            if (!counted(a) && !counted(image.pixel(x + 1, y)) && !counted(image.pixel(x, y + 1)) &&
                !counted(image.pixel(x + 1, y + 1))) {
                continue;
            }
            if (image.pixel(x + 1, y) != a || image.pixel(x, y + 1) != a ||
                image.pixel(x + 1, y + 1) != a) {
                ++mixed;
            }
        }
    }
    return mixed;
}

// The equals sign's bars have their edges on the screen's pixels, where its
// 43-pixel grid falls, and the picture holds only its three colours.
TEST_P(Scales, PicturesHaveSharpEdgesInTheirOwnColours) {
    QThread::msleep(300);
    const QImage start = client();
    ASSERT_FALSE(start.isNull());
    const QRect button = device(QRect(378, 98, 50, 68));  // Command10
    const QRect bars = extent(start, button, kBlue);
    ASSERT_FALSE(bars.isNull()) << "the equals sign";
    EXPECT_EQ(bars.width(), device(38) - device(6));
    EXPECT_EQ(bars.height(), device(30) - device(11));
    const QRect picture(bars.topLeft() - QPoint(device(6), device(11)),
                        QSize(device(43), device(43)));
    const QSet<QRgb> seen = colours(start, picture);
    const QSet<QRgb> own{kSilver.rgb(), kGrey.rgb(), kBlue.rgb()};
    EXPECT_EQ(seen, own) << seen.size() << " colours in the equals sign's picture";
    if (GetParam().factor == 2) {
        keep(session->screenshot(window), "kiro-start@2x.png");
    }
}

// The clock's face is a circle smoothed at the screen's pixels, and its
// frames are not their 32-pixel pictures scaled up.
TEST_P(Scales, ClockIsDrawnForTheScreen) {
    ASSERT_TRUE(session->key(QStringLiteral("F2")));
    QThread::msleep(1300);
    const QImage game = client();
    ASSERT_FALSE(game.isNull());
    const QRect clock = device(kClock);
    EXPECT_GT(count_near(game, clock, kBlue, 0), device(20) * device(20)) << "the face";
    const QRect rim = extent(game, clock, kYellow);
    EXPECT_NEAR(rim.width(), device(31), 2) << "the rim across the face";
    const QSet<QRgb> seen = colours(game, clock);
    const QSet<QRgb> own{kBlack.rgb(), kBlue.rgb(), kYellow.rgb(), QColor(Qt::white).rgb()};
    if (GetParam().factor == 1) {
        EXPECT_EQ(seen, own) << "the clock's own four colours at its own size";
    } else {
        EXPECT_GT(seen.size(), own.size()) << "a smoothed rim";
    }
    if (GetParam().factor == 2) {
        EXPECT_GT(mixed_blocks(game, clock), 10) << "not the 32-pixel frame doubled";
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

// FINAL's banner is smoothed along its letters, and at a whole scale every
// spark point is a square of that many pixels.
TEST_P(Scales, FarewellBannerAndSparksAtTheScreensPixels) {
    ASSERT_TRUE(session->key(QStringLiteral("ctrl+x")));
    const auto found = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(found) << "stderr: " << program->standard_error().toStdString();
    EXPECT_EQ(session->geometry(*found).size(), QSize(device(404), device(209)));
    QThread::msleep(2000);
    const QImage shot = session->screenshot(*found);
    ASSERT_FALSE(shot.isNull());
    const QRect banner = device(kImage1);
    EXPECT_GT(count_near(shot, banner, kYellow, 0), device(20) * device(20)) << "the banner";
    const QSet<QRgb> seen = colours(shot, banner);
    if (GetParam().factor == 1) {
        EXPECT_EQ(seen.size(), 3) << "the banner's three colours";
    } else {
        EXPECT_GT(seen.size(), 3) << "smoothed outlines";
    }
    if (GetParam().factor == 2) {
        EXPECT_GT(mixed_blocks(shot, banner), 50) << "not the banner doubled";
        // Below the links, where only sparks are drawn.
        const QRect sparks(0, device(175), shot.width(), shot.height() - device(175));
        const auto spark = [](QRgb c) { return (c & 0xffffffu) != 0; };
        int lit = 0;
        for (int y = sparks.top(); y <= sparks.bottom(); ++y) {
            for (int x = sparks.left(); x <= sparks.right(); ++x) {
                lit += spark(shot.pixel(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(lit, 40) << "sparks below the links";
        EXPECT_EQ(mixed_blocks(shot, sparks, spark), 0) << "every point a 2 x 2 square";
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/scaled_pictures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QSet>
#include <cmath>
#include <functional>

#include "tests/e2e/screens.h"
#include "tests/e2e/x_session.h"

namespace kiro::e2e {

namespace {

// Judges screenshots of the program by their pixels, at a scale factor the caller gives. The
// checks turn the window's own rectangles and lengths into device pixels with to_device, then read
// the image there: extent finds where a colour lies, colours which ones appear, mixed_blocks
// whether a picture was merely doubled. Nothing is kept between calls. The image must have been
// taken at the factor passed with it, since the places looked at are derived from that factor.
const QColor kSilver(192, 192, 192);
const QColor kGrey(153, 153, 153);

// The smallest rectangle of the pixels of exactly this colour within `area`.
QRect extent(const QImage& image, const QRect& area, const QColor& colour) {
    // Starts null, and a null rectangle united with another gives that other, so the result stays
    // null when the colour is nowhere in the area.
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
            // Alpha is forced to opaque so that the values compare equal to QColor::rgb(), which
            // is opaque too.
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
            // Passed over only when none of the four pixels is counted: with lit, a lone spark
            // pixel on black still makes its block mixed.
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

// Where only sparks are drawn.
QRect below_the_links(const QImage& farewell, double factor) {
    const int top = to_device(175, factor);
    return QRect(0, top, farewell.width(), farewell.height() - top);
}

bool lit(QRgb c) {
    return (c & 0xffffffu) != 0;
}

}  // namespace

int sparks_below_the_links(const QImage& farewell, double factor) {
    const QRect area = below_the_links(farewell, factor);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += lit(farewell.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool equals_sign_shows(const QImage& client, double factor) {
    return count_near(client, to_device(kCommand10, factor), kBlue, 0) > 0;
}

// Halves round up: at 1.5, 11 becomes floor(17.0) = 17 and 43 becomes floor(65.0) = 65.
int to_device(double v, double factor) {
    return int(std::floor(v * factor + 0.5));
}

// Scales the edges, not the size, so that rectangles that touch still touch. QRect::right() is the
// last pixel inside, hence the + 1 and - 1: columns 10 to 14 at 1.5 become 15 to 22, and a
// neighbour from 15 starts at 23.
QRect to_device(const QRect& r, double factor) {
    return QRect(
        QPoint(to_device(r.left(), factor), to_device(r.top(), factor)),
        QPoint(to_device(r.right() + 1, factor) - 1, to_device(r.bottom() + 1, factor) - 1));
}

void expect_sharp_equals_sign(const QImage& client, double factor) {
    const auto device = [factor](double v) { return to_device(v, factor); };
    const QRect button = to_device(kCommand10, factor);
    const QRect bars = extent(client, button, kBlue);
    ASSERT_FALSE(bars.isNull()) << "the equals sign";
    EXPECT_EQ(bars.width(), device(38) - device(6));
    // A difference of rounded edges, not a rounded height: at 1.5 it is 45 - 17 = 28, where
    // device(19) would give 29.
    EXPECT_EQ(bars.height(), device(30) - device(11));
    // The picture's corner is worked back from the bars found, so this needs the check above that
    // they exist.
    const QRect picture(bars.topLeft() - QPoint(device(6), device(11)),
                        QSize(device(43), device(43)));
    const QSet<QRgb> seen = colours(client, picture);
    const QSet<QRgb> own{kSilver.rgb(), kGrey.rgb(), kBlue.rgb()};
    EXPECT_EQ(seen, own) << seen.size() << " colours in the equals sign's picture";
}

void expect_clock_drawn_for_the_screen(const QImage& client, double factor) {
    const auto device = [factor](double v) { return to_device(v, factor); };
    const QRect clock = to_device(kClock, factor);
    EXPECT_GT(count_near(client, clock, kBlue, 0), device(20) * device(20)) << "the face";
    const QRect rim = extent(client, clock, kYellow);
    EXPECT_NEAR(rim.width(), device(31), 2) << "the rim across the face";
    const QSet<QRgb> seen = colours(client, clock);
    const QSet<QRgb> own{kBlack.rgb(), kBlue.rgb(), kYellow.rgb(), QColor(Qt::white).rgb()};
    if (factor == 1) {
        EXPECT_EQ(seen, own) << "the clock's own four colours at its own size";
    } else {
        EXPECT_GT(seen.size(), own.size()) << "a smoothed rim";
    }
    // Doubling shows as even 2 x 2 blocks at factor 2 alone, where the area's corner also falls on
    // an even pixel.
    if (factor == 2) {
        EXPECT_GT(mixed_blocks(client, clock), 10) << "not the 32-pixel frame doubled";
    }
}

void expect_farewell_at_the_screens_pixels(const QImage& farewell, double factor) {
    const auto device = [factor](double v) { return to_device(v, factor); };
    const QRect banner = to_device(kImage1, factor);
    EXPECT_GT(count_near(farewell, banner, kYellow, 0), device(20) * device(20)) << "the banner";
    const QSet<QRgb> seen = colours(farewell, banner);
    if (factor == 1) {
        EXPECT_EQ(seen.size(), 3) << "the banner's three colours";
    } else {
        EXPECT_GT(seen.size(), 3) << "smoothed outlines";
    }
    if (factor != 2) {
        return;
    }
    EXPECT_GT(mixed_blocks(farewell, banner), 50) << "not the banner doubled";
    EXPECT_GT(mixed_blocks(farewell, to_device(kL1, factor)), 20) << "nor the heading's letters";
    EXPECT_GT(sparks_below_the_links(farewell, factor), 40);
    // Only blocks with a lit pixel count, and none may be mixed, so each spark point must fill a
    // block of the grid that starts at row 350.
    EXPECT_EQ(mixed_blocks(farewell, below_the_links(farewell, factor), lit), 0)
        << "every spark point a 2 x 2 square";
}

}  // namespace kiro::e2e

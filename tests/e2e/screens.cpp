// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/screens.h"

#include <QDir>
#include <algorithm>
#include <cstddef>

#include "tests/support/player_facts.h"

namespace kiro::e2e {

// Reads screenshots for the tests and saves them on request. The darkest level starts from 255, so
// an empty rectangle reads as white; spark counts feed the check that asks for every palette.
int darkest(const QImage& image, QRect rect) {
    int level = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            level = qMin(level, qGray(image.pixel(x, y)));
        }
    }
    return level;
}

std::array<int, 3> spark_pixels(const QImage& shot) {
    std::array<int, 3> counts{};
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QPoint p(x, y);
            // These rectangles are not scaled, so the picture must be at scale 1.
            if (kL1.contains(p) || kImage1.contains(p) || kLblwww.contains(p) ||
                kLblmail.contains(p)) {
                continue;
            }
            const QRgb seen = shot.pixel(p) & 0xffffff;
            for (std::size_t palette = 0; palette < kSparkPalettes.size(); ++palette) {
                for (const Shade& shade : kSparkPalettes[palette]) {
                    // A match adds 1; alpha is masked off on both sides.
                    counts[palette] +=
                        seen == (qRgb(shade.red, shade.green, shade.blue) & 0xffffff);
                }
            }
        }
    }
    return counts;
}

bool sparks_of_every_palette(const QImage& shot) {
    const std::array<int, 3> sparks = spark_pixels(shot);
    // Counts of 50, 11 and 10 fail: ten is not enough.
    return std::all_of(sparks.begin(), sparks.end(), [](int count) { return count > 10; });
}

void keep(const QImage& image, const char* name) {
    const QString dir = qEnvironmentVariable("KIRO_E2E_SHOTS");
    // Unset and empty are treated alike: nothing is written.
    if (!dir.isEmpty()) {
        image.save(QDir(dir).filePath(QString::fromLatin1(name)), "PNG");
    }
}

}  // namespace kiro::e2e

#include "tests/e2e/screens.h"

#include <QDir>
#include <cstddef>

namespace kiro::e2e {

namespace {

// The colours of trail points 0 to 9 per palette, as the sparks draw them.
using Shades = std::array<QRgb, 10>;
const std::array<Shades, 3> kPalettes{{
    {qRgb(250, 250, 0), qRgb(250, 200, 0), qRgb(190, 160, 0), qRgb(190, 150, 0), qRgb(180, 140, 0),
     qRgb(180, 130, 0), qRgb(170, 120, 0), qRgb(170, 100, 0), qRgb(160, 90, 0), qRgb(160, 80, 0)},
    {qRgb(100, 100, 250), qRgb(90, 90, 230), qRgb(80, 80, 210), qRgb(70, 70, 180),
     qRgb(50, 50, 150), qRgb(30, 30, 130), qRgb(20, 20, 90), qRgb(10, 10, 70), qRgb(0, 0, 40),
     qRgb(0, 0, 20)},
    {qRgb(250, 0, 250), qRgb(250, 0, 250), qRgb(190, 0, 190), qRgb(190, 0, 190), qRgb(180, 0, 180),
     qRgb(180, 0, 180), qRgb(170, 0, 170), qRgb(170, 0, 170), qRgb(160, 0, 160), qRgb(160, 0, 160)},
}};

}  // namespace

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
            if (kL1.contains(p) || kImage1.contains(p) || kLblwww.contains(p) ||
                kLblmail.contains(p)) {
                continue;
            }
            const QRgb seen = shot.pixel(p) & 0xffffff;
            for (std::size_t palette = 0; palette < kPalettes.size(); ++palette) {
                for (QRgb shade : kPalettes[palette]) {
                    counts[palette] += seen == (shade & 0xffffff);
                }
            }
        }
    }
    return counts;
}

void keep(const QImage& image, const char* name) {
    const QString dir = qEnvironmentVariable("KIRO_E2E_SHOTS");
    if (!dir.isEmpty()) {
        image.save(QDir(dir).filePath(QString::fromLatin1(name)), "PNG");
    }
}

}  // namespace kiro::e2e

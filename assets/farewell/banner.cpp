// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/farewell/banner.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <iterator>

#include "assets/farewell/banner_outline.h"
#include "assets/farewell/banner_pixels.h"
#include "assets/pixmap.h"

namespace kiro::assets {

namespace {

// Yields the farewell banner for a screen ratio. At exactly 1 it converts the built-in pixels;
// otherwise it rebuilds the words' path from the outline table and paints it on black. Both ways
// take their size from banner_pixels.
QPainterPath banner_outline() {
    QPainterPath path;
    const auto count = static_cast<int>(std::size(kBannerOutline));
    for (int i = 0; i < count; ++i) {
        const OutlineElement& e = kBannerOutline[i];
        switch (e.type) {
            case QPainterPath::MoveToElement:
                path.moveTo(e.x, e.y);
                break;
            case QPainterPath::LineToElement:
                path.lineTo(e.x, e.y);
                break;
            case QPainterPath::CurveToElement:
                // The first control point; the second and the end follow.
                if (i + 2 < count) {
                    const OutlineElement& c = kBannerOutline[i + 1];
                    const OutlineElement& end = kBannerOutline[i + 2];
                    path.cubicTo(e.x, e.y, c.x, c.y, end.x, end.y);
                    // Skips the two elements just used: a curve at index 5 takes 5 to 7, and the
                    // loop's own step goes on at 8.
                    i += 2;
                }
                break;
            default:
                break;
        }
    }
    return path;
}

}  // namespace

QPixmap farewell_banner(qreal ratio) {
    if (ratio == 1) {
        return to_pixmap(banner_pixels);
    }
    // As make_banner draws it, at the screen's pixels, the outlines smoothed.
    QImage image(QSize(banner_pixels.width, banner_pixels.height) * ratio, QImage::Format_RGB32);
    // Set before painting, so that the outline's coordinates scale by themselves: at ratio 2 they
    // span 728 x 78 pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = banner_outline();
    // Stroke first: the fill then covers its inner half, leaving about 1.5 units of red outside
    // the letters.
    painter.strokePath(path, QPen(QColor(255, 0, 0), 3));
    painter.fillPath(path, QColor(255, 255, 0));
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace kiro::assets

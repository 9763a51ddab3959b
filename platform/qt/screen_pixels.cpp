// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/screen_pixels.h"

#include <QPainter>
#include <QPixmap>
#include <QTransform>
#include <cmath>

namespace kiro::platform::qt {

void draw_at_screen_pixels(QPainter& painter, QPointF corner, const QPixmap& pixmap) {
    const QTransform to_screen = painter.deviceTransform();
    // At the scale of 1 a pixmap lands on whole pixels by itself; turned or
    // sheared, it has no pixels to keep to.
    if ((to_screen.type() <= QTransform::TxTranslate && pixmap.devicePixelRatio() == 1) ||
        to_screen.type() > QTransform::TxScale) {
        painter.drawPixmap(corner, pixmap);
        return;
    }
    const QPointF on_screen = to_screen.map(corner);
    const QPointF whole(std::round(on_screen.x()), std::round(on_screen.y()));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(to_screen.inverted().map(whole), pixmap);
    painter.restore();
}

}  // namespace kiro::platform::qt

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/farewell/caption_label.h"

#include <QPainter>

namespace kiro::ui {

// Hands back the kept image while it still matches the label, otherwise draws the text into a new
// one and records the colour used.
const QImage& CaptionLabel::caption() {
    const QColor colour = palette().color(QPalette::WindowText);
    const qreal ratio = devicePixelRatioF();
    if (drawn_.isNull() || drawn_colour_ != colour || drawn_.devicePixelRatio() != ratio ||
        drawn_.deviceIndependentSize() != size()) {
        drawn_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so drawing stays in label units: at ratio 1.5, a 100 x 20
        // label fills 150 x 30 pixels.
        drawn_.setDevicePixelRatio(ratio);
        // A new QImage starts with uninitialised pixels.
        drawn_.fill(Qt::transparent);
        QPainter painter(&drawn_);
        painter.setFont(font());
        painter.setPen(colour);
        painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
        drawn_colour_ = colour;
    }
    return drawn_;
}

}  // namespace kiro::ui

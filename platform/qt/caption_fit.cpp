// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/caption_fit.h"

#include <algorithm>

namespace kiro::platform::qt {

Ink ink_of(const QFontMetricsF& metrics, const QString& caption) {
    qsizetype first = 0;
    while (first < caption.size() && caption.at(first).isSpace()) {
        ++first;
    }
    qsizetype last = caption.size() - 1;
    while (last >= first && caption.at(last).isSpace()) {
        --last;
    }
    if (first > last) {
        return {};
    }
    return {
        metrics.horizontalAdvance(caption.left(first)) + metrics.leftBearing(caption.at(first)),
        metrics.horizontalAdvance(caption.left(last + 1)) - metrics.rightBearing(caption.at(last))};
}

// No letter reaches out of its advance by a tenth of the line's height, so a
// caption with that much room on each side fits without its letters being
// looked at.
bool fits(const QFontMetricsF& metrics, const QString& caption, QSize room) {
    if (metrics.height() > room.height() + kFringe) {
        return false;
    }
    const qreal left = (room.width() - metrics.horizontalAdvance(caption)) / 2;
    if (left >= metrics.height() / 10) {
        return true;
    }
    const Ink ink = ink_of(metrics, caption);
    return left + ink.left >= -kFringe && left + ink.right <= room.width() + kFringe;
}

qreal centred_ink_left(const QFontMetricsF& metrics, const QString& caption, qreal width) {
    return (width - metrics.horizontalAdvance(caption)) / 2 + ink_of(metrics, caption).left;
}

QFont shrunk_to_fit(const QFont& design, const std::function<bool(const QFont&)>& fits,
                    qreal smallest) {
    QFont font = design;
    for (qreal size = design.pointSizeF(); size > smallest; size -= kPointsStep) {
        font.setPointSizeF(size);
        if (fits(font)) {
            return font;
        }
    }
    font.setPointSizeF(std::min(design.pointSizeF(), smallest));
    return font;
}

}  // namespace kiro::platform::qt

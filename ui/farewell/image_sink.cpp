// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/farewell/image_sink.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kiro::ui {

namespace {

// Where each of `count` client-area pixels begins at `ratio` screen pixels apiece.
std::vector<int> starts(int count, qreal ratio) {
    // Precondition: `count` is not negative, since the cast would turn it into a huge size.
    std::vector<int> result(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Rounding down keeps every start on a whole pixel: at 1.5, pixels 0, 1, 2, 3 begin at 0,
        // 1, 3, 4.
        result[static_cast<std::size_t>(i)] = static_cast<int>(std::floor(i * ratio));
    }
    return result;
}

}  // namespace

ImageSink::ImageSink(QSize size)
    : image_(size, QImage::Format_RGB32),
      pixels_(reinterpret_cast<QRgb*>(image_.bits())),
      width_(image_.width()),
      height_(image_.height()),
      stride_(image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))) {
    // The fill writes in place, so the pointer taken above stays valid.
    image_.fill(Qt::black);
}

void ImageSink::set_ratio(qreal ratio) {
    if (ratio == ratio_) {
        return;
    }
    ratio_ = ratio;
    // At 1 the first image is painted directly, so the second is dropped and the stale start
    // tables go unread.
    if (ratio == 1) {
        scaled_ = QImage();
        return;
    }
    // At 1.5 the side is 2 and neighbouring squares may overlap by a pixel; at 1.25 it is 1 and a
    // black gap may remain. It is at least 1, so no point vanishes.
    side_ = std::max(1, static_cast<int>(std::lround(ratio)));
    columns_ = starts(width_, ratio);
    rows_ = starts(height_, ratio);
    scaled_ = QImage(static_cast<int>(std::ceil(width_ * ratio)),
                     static_cast<int>(std::ceil(height_ * ratio)), QImage::Format_RGB32);
    scaled_.setDevicePixelRatio(ratio);
    scaled_.fill(Qt::black);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Black is skipped because the new image is already black, and a black square could
            // cover part of a lit neighbour.
            if (const QRgb rgb = pixels_[y * stride_ + x]; rgb != qRgb(0, 0, 0)) {
                put_point(x, y, rgb);
            }
        }
    }
}

// Needs x and y inside the client area, as the start tables are indexed unchecked; set_pixel tests
// them first.
void ImageSink::put_point(int x, int y, QRgb rgb) {
    const int left = columns_[static_cast<std::size_t>(x)];
    const int top = rows_[static_cast<std::size_t>(y)];
    const int right = std::min(left + side_, scaled_.width());
    const int bottom = std::min(top + side_, scaled_.height());
    for (int row = top; row < bottom; ++row) {
        auto* line = reinterpret_cast<QRgb*>(scaled_.scanLine(row));
        std::fill(line + left, line + right, rgb);
    }
}

void ImageSink::paint(QPainter& painter, const QRect& area) const {
    if (ratio_ == 1) {
        painter.drawImage(area, image_, area);
        return;
    }
    // Whole screen pixels, copied one for one.
    const QRect source(QPoint(static_cast<int>(std::floor(area.left() * ratio_)),
                              static_cast<int>(std::floor(area.top() * ratio_))),
                       QPoint(static_cast<int>(std::ceil((area.right() + 1) * ratio_)) - 1,
                              static_cast<int>(std::ceil((area.bottom() + 1) * ratio_)) - 1));
    // The target is the source divided by the ratio, so it maps back to the same screen pixels. At
    // 1.5, client column 1 takes pixels 1 to 2.
    painter.drawImage(QRectF(source.x() / ratio_, source.y() / ratio_, source.width() / ratio_,
                             source.height() / ratio_),
                      scaled_, source);
}

}  // namespace kiro::ui

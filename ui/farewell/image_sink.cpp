// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/farewell/image_sink.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kiro::ui {

namespace {

// A scale this near a whole number is that number: 1.9999999 from a
// rounded-off screen size is 2.
constexpr qreal kWholeSlack = 1e-6;

// Where each of `count` client-area pixels begins at `ratio` screen pixels
// apiece, on a screen of `screen` pixels, so that a square of `side` pixels
// there stays whole on it: the last ones move back to the edge.
std::vector<int> starts(int count, qreal ratio, int screen, int side) {
    std::vector<int> result(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        result[static_cast<std::size_t>(i)] =
            std::max(0, std::min(static_cast<int>(std::floor(i * ratio)), screen - side));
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
    if (ratio == 1) {
        scaled_ = QImage();
        return;
    }
    // Wide enough that the points' squares leave no screen column or row
    // unlit, so they overlap their neighbours by a pixel where the scale
    // is not whole.
    side_ = std::max(1, static_cast<int>(std::ceil(ratio - kWholeSlack)));
    // The window's size on the screen, rounded as Qt rounds it.
    scaled_ = QImage(QSize(width_, height_) * ratio, QImage::Format_RGB32);
    columns_ = starts(width_, ratio, scaled_.width(), side_);
    rows_ = starts(height_, ratio, scaled_.height(), side_);
    scaled_.setDevicePixelRatio(ratio);
    scaled_.fill(Qt::black);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (const QRgb rgb = pixels_[y * stride_ + x]; rgb != qRgb(0, 0, 0)) {
                put_point(x, y, rgb);
            }
        }
    }
}

void ImageSink::put_point(int x, int y, QRgb rgb) {
    fill_point(x, y, rgb);
    if (rgb != qRgb(0, 0, 0)) {
        return;
    }
    // The black tail put out its own point only: the lit neighbours it
    // overlapped are whole again, none left a sliver.
    for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height_ - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width_ - 1); ++nx) {
            if (const QRgb lit = pixels_[ny * stride_ + nx]; lit != qRgb(0, 0, 0)) {
                fill_point(nx, ny, lit);
            }
        }
    }
}

void ImageSink::fill_point(int x, int y, QRgb rgb) {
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
    const QRect source =
        QRect(QPoint(static_cast<int>(std::floor(area.left() * ratio_)),
                     static_cast<int>(std::floor(area.top() * ratio_))),
              QPoint(static_cast<int>(std::ceil((area.right() + 1) * ratio_)) - 1,
                     static_cast<int>(std::ceil((area.bottom() + 1) * ratio_)) - 1)) &
        scaled_.rect();
    painter.drawImage(QRectF(source.x() / ratio_, source.y() / ratio_, source.width() / ratio_,
                             source.height() / ratio_),
                      scaled_, source);
}

}  // namespace kiro::ui

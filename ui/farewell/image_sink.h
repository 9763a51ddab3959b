// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

#include "ui/farewell/pixel_sink.h"

class QPainter;

namespace kiro::ui {

// The sparks' drawing surface: a black image of the client area that the
// window paints, so what the sparks drew survives any repaint. On a screen
// of another scale the window is shown from a second image at the screen's
// own pixels, where every spark point is a square of the same whole number
// of pixels (the scale, rounded up): points of one size, none smoothed, none
// cut, and no column or row of the screen that none of them covers.
class ImageSink final : public PixelSink {
  public:
    explicit ImageSink(QSize size);

    void set_pixel(int x, int y, Rgb colour) override {
        // Heads wander past the edges and come back; what lies outside is not shown.
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(height_)) {
            return;
        }
        const QRgb rgb = qRgb(colour.red, colour.green, colour.blue);
        pixels_[y * stride_ + x] = rgb;
        if (ratio_ != 1) {
            put_point(x, y, rgb);
        }
    }
    int height() const override { return height_; }

    // The screen's pixels per client-area pixel; 1 until told otherwise.
    qreal ratio() const { return ratio_; }
    // Draws what the sparks drew so far again, for a screen of this scale.
    void set_ratio(qreal ratio);

    // Paints `area` (in client-area pixels) at the painter's device's pixels.
    void paint(QPainter& painter, const QRect& area) const;

  private:
    void put_point(int x, int y, QRgb rgb);
    void fill_point(int x, int y, QRgb rgb);

    QImage image_;
    QRgb* pixels_;  // the image is never shared, so its pixels stay where they are
    int width_;
    int height_;
    qsizetype stride_;  // in pixels

    // At another scale: the screen's image, where each client-area column
    // and row begins in it, and a point's side.
    qreal ratio_ = 1;
    QImage scaled_;
    std::vector<int> columns_;
    std::vector<int> rows_;
    int side_ = 1;
};

}  // namespace kiro::ui

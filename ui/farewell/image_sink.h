#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include "ui/farewell/pixel_sink.h"

class QPainter;

namespace kiro::ui {

// The sparks' drawing surface: a black image of the client area that the
// window paints, so what the sparks drew survives any repaint.
class ImageSink final : public PixelSink {
  public:
    explicit ImageSink(QSize size);

    void set_pixel(int x, int y, Rgb colour) override {
        // Heads wander past the edges and come back; what lies outside is not shown.
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
            static_cast<unsigned>(y) >= static_cast<unsigned>(height_)) {
            return;
        }
        pixels_[y * stride_ + x] = qRgb(colour.red, colour.green, colour.blue);
    }
    int height() const override { return height_; }

    void paint(QPainter& painter, const QRect& area) const;
    // A copy: the image itself is never shared, so its pixels can be
    // written straight through a pointer kept from the start.
    QImage snapshot() const { return image_.copy(); }

  private:
    QImage image_;
    QRgb* pixels_;
    int width_;
    int height_;
    qsizetype stride_;  // in pixels
};

}  // namespace kiro::ui

#pragma once

#include <QImage>
#include <QSize>

#include "ui/farewell/pixel_sink.h"

namespace kiro::ui {

// The sparks' drawing surface: a black image of the client area that the
// window paints, so what the sparks drew survives any repaint.
class ImageSink final : public PixelSink {
  public:
    explicit ImageSink(QSize size);

    void set_pixel(int x, int y, Rgb colour) override;
    int height() const override { return image_.height(); }

    const QImage& image() const { return image_; }

  private:
    QImage image_;
};

}  // namespace kiro::ui

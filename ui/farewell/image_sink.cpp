#include "ui/farewell/image_sink.h"

#include <QColor>
#include <QPainter>

namespace kiro::ui {

ImageSink::ImageSink(QSize size)
    : image_(size, QImage::Format_RGB32),
      pixels_(reinterpret_cast<QRgb*>(image_.bits())),
      width_(image_.width()),
      height_(image_.height()),
      stride_(image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))) {
    image_.fill(Qt::black);
}

void ImageSink::paint(QPainter& painter, const QRect& area) const {
    painter.drawImage(area, image_, area);
}

}  // namespace kiro::ui

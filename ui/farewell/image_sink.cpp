#include "ui/farewell/image_sink.h"

#include <QColor>

namespace kiro::ui {

ImageSink::ImageSink(QSize size) : image_(size, QImage::Format_RGB32) {
    image_.fill(Qt::black);
}

void ImageSink::set_pixel(int x, int y, Rgb colour) {
    // Heads wander past the edges and come back; what lies outside is not shown.
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) {
        return;
    }
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = qRgb(colour.red, colour.green, colour.blue);
}

}  // namespace kiro::ui

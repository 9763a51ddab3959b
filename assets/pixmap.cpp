// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/pixmap.h"

#include <QImage>

namespace kiro::assets {

// Wraps the pixel array in a QImage without copying, its rows packed at four bytes a pixel, and
// converts that to a pixmap.
QPixmap to_pixmap(const Pixels& pixels) {
    const QImage image(reinterpret_cast<const uchar*>(pixels.argb), pixels.width, pixels.height,
                       pixels.width * 4,
                       pixels.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return QPixmap::fromImage(image);
}

}  // namespace kiro::assets

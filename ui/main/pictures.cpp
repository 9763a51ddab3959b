#include "ui/main/pictures.h"

#include <QImage>
#include <array>
#include <stdexcept>

#include "assets/main/main_pixels.h"

namespace kiro::ui::pictures {

namespace {

// The pixels are built in; the pixmap takes its own copy of them.
QPixmap from_pixels(const assets::Pixels& pixels) {
    const QImage image(reinterpret_cast<const uchar*>(pixels.argb), pixels.width, pixels.height,
                       pixels.width * 4,
                       pixels.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return QPixmap::fromImage(image);
}

}  // namespace

QPixmap operator_picture(game::Operador op) {
    static const std::array<const assets::Pixels*, 4> kPictures{
        &assets::plus_pixels, &assets::minus_pixels, &assets::times_pixels, &assets::divide_pixels};
    return from_pixels(*kPictures.at(static_cast<std::size_t>(op)));
}

QPixmap equals_picture() {
    return from_pixels(assets::equals_pixels);
}

QPixmap clock_frame(int i) {
    static const std::array<const assets::Pixels*, 8> kFrames{
        &assets::clock0_pixels, &assets::clock1_pixels, &assets::clock2_pixels,
        &assets::clock3_pixels, &assets::clock4_pixels, &assets::clock5_pixels,
        &assets::clock6_pixels, &assets::clock7_pixels};
    if (i < 0 || i > 7) {
        throw std::out_of_range("clock frame index");
    }
    return from_pixels(*kFrames[static_cast<std::size_t>(i)]);
}

QIcon operators_icon() {
    return QIcon(from_pixels(assets::operators_pixels));
}

}  // namespace kiro::ui::pictures

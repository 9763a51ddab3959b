#include "ui/main/pictures.h"

#include <array>
#include <cstddef>
#include <stdexcept>

#include "assets/main/main_pixels.h"
#include "assets/pixmap.h"

namespace kiro::ui::pictures {

using assets::to_pixmap;

QPixmap operator_picture(game::Operador op) {
    static const std::array<const assets::Pixels*, 4> kPictures{
        &assets::plus_pixels, &assets::minus_pixels, &assets::times_pixels, &assets::divide_pixels};
    return to_pixmap(*kPictures.at(static_cast<std::size_t>(op)));
}

QPixmap equals_picture() {
    return to_pixmap(assets::equals_pixels);
}

QPixmap clock_frame(int i) {
    static const std::array<const assets::Pixels*, 8> kFrames{
        &assets::clock0_pixels, &assets::clock1_pixels, &assets::clock2_pixels,
        &assets::clock3_pixels, &assets::clock4_pixels, &assets::clock5_pixels,
        &assets::clock6_pixels, &assets::clock7_pixels};
    if (i < 0 || i > 7) {
        throw std::out_of_range("clock frame index");
    }
    return to_pixmap(*kFrames[static_cast<std::size_t>(i)]);
}

QIcon operators_icon() {
    return QIcon(to_pixmap(assets::operators_pixels));
}

}  // namespace kiro::ui::pictures

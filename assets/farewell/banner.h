#pragma once

#include <QPixmap>

namespace kiro::assets {

// The words of the farewell banner, also its accessible name.
inline constexpr char kFarewellBannerWords[] = "Los Artesanos de KIRO";

// The farewell banner: 364 x 39 pixels, yellow italic serif letters outlined
// in red on black.
QPixmap farewell_banner();

}  // namespace kiro::assets

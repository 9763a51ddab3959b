// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

namespace kiro::assets {

// The words of the farewell banner, also its accessible name.
inline constexpr char kFarewellBannerWords[] = "Los Artesanos de KIRO";

// The farewell banner: 364 x 39 pixels, yellow italic serif letters outlined
// in red on black. At the scale of the screen it is shown on: at 1 the
// pixels make_banner drew, at any other drawn from the words' outlines at
// the screen's own pixels.
QPixmap farewell_banner(qreal ratio = 1);

}  // namespace kiro::assets

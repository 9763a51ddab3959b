// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kiro::assets {

// A picture as pixel data, made at build time from its XPM text by
// xpm_pixels: `width` * `height` pixels, row by row, as 0xAARRGGBB.
// `transparent` tells whether any pixel is see-through (alpha 0); the others
// are opaque.
struct Pixels {
    int width;
    int height;
    bool transparent;
    const std::uint32_t* argb;
};

}  // namespace kiro::assets

#pragma once

#include "assets/pixels.h"

// The main window's pictures, made at build time from the XPM files beside
// this header (drawn by draw_pictures.py).
namespace kiro::assets {

extern const Pixels plus_pixels, minus_pixels, times_pixels, divide_pixels, equals_pixels;
extern const Pixels clock0_pixels, clock1_pixels, clock2_pixels, clock3_pixels, clock4_pixels,
    clock5_pixels, clock6_pixels, clock7_pixels;
extern const Pixels operators_pixels;

}  // namespace kiro::assets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/pixels.h"

// The farewell banner, made at build time from banner.xpm beside this header
// (drawn by make_banner.cpp).
namespace kiro::assets {

extern const Pixels banner_pixels;

}  // namespace kiro::assets

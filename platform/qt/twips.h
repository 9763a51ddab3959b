// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace kiro::platform::qt {

// Layouts are given in twips; 15 twips make one device-independent pixel.
inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) {
    return twips / kTwipsPerPixel;
}

constexpr QRect twips_rect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

}  // namespace kiro::platform::qt

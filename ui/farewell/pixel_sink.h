// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kiro::ui {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Where the sparks are drawn: one pixel at a time, in client-area pixels.
// Points outside the surface are the sink's to skip.
class PixelSink {
  public:
    virtual ~PixelSink() = default;
    virtual void set_pixel(int x, int y, Rgb colour) = 0;
    // The client area's height in pixels (ScaleHeight).
    virtual int height() const = 0;
};

}  // namespace kiro::ui

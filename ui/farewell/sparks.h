// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <concepts>
#include <cstdint>

#include "platform/random.h"
#include "ui/farewell/ball.h"
#include "ui/farewell/pixel_sink.h"

namespace kiro::ui {

inline constexpr int CHISPAS = 120;      // highest spark number
inline constexpr int MAX_REBOTES = 3;    // contacts with the bottom that end a life
inline constexpr int kTrailPoints = 11;  // the head, nine shades and the black tail

// Palette of each group, indexed by GRUPO (entry 0 unused).
inline constexpr std::array<std::int16_t, 4> PALETA{0, 3, 2, 1};

// Colours of trail points 0 to 10 per palette, indexed by palette (entry 0 unused).
using Palette = std::array<Rgb, kTrailPoints>;
extern const std::array<Palette, 4> kPalettes;

// The spark tables: CX[k]/CY[k] hold trail point k of every spark, CX[0]/CY[0]
// the head and CX[10]/CY[10] the oldest place.
struct Sparks {
    using Table = std::array<std::int32_t, CHISPAS + 1>;
    std::array<Table, kTrailPoints> CX{};
    std::array<Table, kTrailPoints> CY{};
    Table REBOTES{};
    Table VELOC{};
    int E = 0;               // spark updated in the current frame
    std::int16_t GRUPO = 0;  // its group, 1 to 3
};

// The group of spark e: 0-39 is 1, 40-79 is 2, 80-120 is 3.
std::int16_t grupo_of(int e);

// The sideways step of a head at x with the random value r: Int(r * 5) + x - 2.4
// rounded half to even, so x - 2 to x + 2, never a half.
std::int32_t sideways(std::int32_t x, float r);

// One frame of mambo up to the drawing: the ball step and the update of the
// next spark against the client height. Draws two random numbers, sideways
// first. Returns the palette of the spark's group.
const Palette& update_spark(Ball& ball, Sparks& sparks, platform::Random& random, int scale_height);

// One frame of mambo after its event pump: the ball step, then the update
// and drawing of one spark, head first and the black tail last. A template
// so that a final sink's writes need no virtual call.
template <std::derived_from<PixelSink> Sink>
void mambo_frame(Ball& ball, Sparks& sparks, platform::Random& random, Sink& sink) {
    const Palette& palette = update_spark(ball, sparks, random, sink.height());
    const int e = sparks.E;
    for (int k = 0; k < kTrailPoints; ++k) {
        sink.set_pixel(sparks.CX[k][e], sparks.CY[k][e], palette[k]);
    }
}

}  // namespace kiro::ui

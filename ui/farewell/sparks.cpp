// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/farewell/sparks.h"

#include "platform/numbers.h"

namespace kiro::ui {

namespace {

// As the last colour of a trail it paints over the oldest place, so a trail wipes itself off a
// black surface.
constexpr Rgb kBlack{0, 0, 0};

}  // namespace

const std::array<Palette, 4> kPalettes{{
    {},
    // 1: yellow-orange
    {{{250, 250, 0},
      {250, 200, 0},
      {190, 160, 0},
      {190, 150, 0},
      {180, 140, 0},
      {180, 130, 0},
      {170, 120, 0},
      {170, 100, 0},
      {160, 90, 0},
      {160, 80, 0},
      kBlack}},
    // 2: blue
    {{{100, 100, 250},
      {90, 90, 230},
      {80, 80, 210},
      {70, 70, 180},
      {50, 50, 150},
      {30, 30, 130},
      {20, 20, 90},
      {10, 10, 70},
      {0, 0, 40},
      {0, 0, 20},
      kBlack}},
    // 3: magenta
    {{{250, 0, 250},
      {250, 0, 250},
      {190, 0, 190},
      {190, 0, 190},
      {180, 0, 180},
      {180, 0, 180},
      {170, 0, 170},
      {170, 0, 170},
      {160, 0, 160},
      {160, 0, 160},
      kBlack}},
}};

std::int16_t grupo_of(int e) {
    // Each test overrides the one before, so the shared bounds 40 and 80 go up.
    const double t = CHISPAS / 3.0;
    std::int16_t grupo = 0;
    if (e <= t) {
        grupo = 1;
    }
    if (e >= t && e <= 2 * t) {
        grupo = 2;
    }
    if (e >= 2 * t && e <= CHISPAS) {
        grupo = 3;
    }
    return grupo;
}

std::int32_t sideways(std::int32_t x, float r) {
    // With x = 100 and r = 0.5, Int gives 2 and 99.6 rounds to 100. Int's results 0 to 4 become
    // steps of -2 to 2.
    return platform::round_half_even(platform::Int(static_cast<double>(r) * 5) + x - 2.4);
}

const Palette& update_spark(Ball& ball, Sparks& sparks, platform::Random& random,
                            int scale_height) {
    MUEVETE(ball);

    // E advances before use, so the first frame updates spark 1, and spark 0 comes after 120.
    sparks.E += 1;
    if (sparks.E >= CHISPAS + 1) {
        sparks.E = 0;
    }
    const int e = sparks.E;
    sparks.GRUPO = grupo_of(e);
    sparks.VELOC[e] += 1;

    // Oldest first: going upwards would copy the head into every point.
    for (int k = kTrailPoints - 1; k >= 1; --k) {
        sparks.CX[k][e] = sparks.CX[k - 1][e];
        sparks.CY[k][e] = sparks.CY[k - 1][e];
    }

    sparks.CX[0][e] = sideways(sparks.CX[0][e], random.next());
    const double r = random.next();
    // The speed grows by 1 at each of the spark's turns. At speed 10 with r = 0.5 the head falls
    // (5 + 10) / 5 = 3 pixels; a negative speed lifts it.
    sparks.CY[0][e] += static_cast<std::int32_t>(platform::Int((r * 10 + sparks.VELOC[e]) / 5));

    if (sparks.CY[0][e] >= scale_height) {
        sparks.REBOTES[e] += 1;
        // The first contact sets the speed to -20 and the second to -10, so each bounce is lower.
        // The third ends the life.
        sparks.VELOC[e] = -((MAX_REBOTES - sparks.REBOTES[e]) * 10);
        if (sparks.REBOTES[e] == MAX_REBOTES) {
            sparks.REBOTES[e] = 0;
            // Only the head jumps to the ball; the older points stay behind and shift out over the
            // next turns.
            sparks.CY[0][e] = platform::round_half_even(ball.Y1);
            sparks.CX[0][e] = platform::round_half_even(ball.X1);
            sparks.VELOC[e] = 0;
        }
    }

    return kPalettes[PALETA[sparks.GRUPO]];
}

}  // namespace kiro::ui

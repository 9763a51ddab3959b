// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/random.h"

namespace kiro::ui {

// The ball PICBALL: its top-left corner in pixels, its direction and the
// position the latest step left for the sparks.
struct Ball {
    float Left = 210;
    float Top = 98;
    int MOTION = 1;  // 1 up-left, 2 up-right, 3 down-right, 4 down-left
    float X1 = 0;
    float Y1 = 0;
};

// The rectangle the ball's top-left corner bounces in. It reaches 36 pixels
// past the window's right edge: the ball is never seen, and sparks born out
// there show once they wander back.
inline constexpr float kBallMaxLeft = 440;
inline constexpr float kBallMaxTop = 100;

// The first direction, drawn when the farewell window loads: 1 to 4.
int first_motion(platform::Random& random);

// One step of 0.1 pixel along each axis, then the bounce tests.
void MUEVETE(Ball& ball);

}  // namespace kiro::ui

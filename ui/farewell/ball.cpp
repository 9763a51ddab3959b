// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/farewell/ball.h"

namespace kiro::ui {

namespace {

constexpr double kStep = 0.1;

struct Heading {
    double dx;
    double dy;
};

// Indexed by MOTION; entry 0 is unused.
constexpr Heading kHeadings[5] = {
    {0, 0}, {-kStep, -kStep}, {kStep, -kStep}, {kStep, kStep}, {-kStep, kStep}};

}  // namespace

int first_motion(platform::Random& random) {
    return platform::draw(random, 4);
}

void MUEVETE(Ball& ball) {
    const Heading& heading = kHeadings[ball.MOTION];
    // Worked out in double, kept in single precision as the shape stores it.
    ball.Left = static_cast<float>(static_cast<double>(ball.Left) + heading.dx);
    ball.Top = static_cast<float>(static_cast<double>(ball.Top) + heading.dy);

    // Only the first test that holds turns the ball, so a corner turns the
    // vertical component one step late.
    switch (ball.MOTION) {
        case 1:
            if (ball.Left <= 0) {
                ball.MOTION = 2;
            } else if (ball.Top <= 0) {
                ball.MOTION = 4;
            }
            break;
        case 2:
            if (ball.Left >= kBallMaxLeft) {
                ball.MOTION = 1;
            } else if (ball.Top <= 0) {
                ball.MOTION = 3;
            }
            break;
        case 3:
            if (ball.Left >= kBallMaxLeft) {
                ball.MOTION = 4;
            } else if (ball.Top >= kBallMaxTop) {
                ball.MOTION = 2;
            }
            break;
        case 4:
            if (ball.Left <= 0) {
                ball.MOTION = 3;
            } else if (ball.Top >= kBallMaxTop) {
                ball.MOTION = 1;
            }
            break;
    }
    ball.X1 = ball.Left;
    ball.Y1 = ball.Top;
}

}  // namespace kiro::ui

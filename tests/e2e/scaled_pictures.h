// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

// What KIRO's pictures look like on a screen of a given scale, checked on
// their own pixels: drawn at the screen's pixels, never a smaller picture
// scaled up. The same checks for every platform a screenshot is read on.
namespace kiro::e2e {

// A length or a place of the window's own pixels in the screen's pixels at `factor`.
int to_device(double v, double factor);
QRect to_device(const QRect& r, double factor);

// KIRO's client area before a game: the equals sign's bars have their edges
// on the screen's pixels, where its 43-pixel grid falls, and the picture
// holds only its three colours.
void expect_sharp_equals_sign(const QImage& client, double factor);

// KIRO's client area in a game: the clock's face is a circle smoothed at the
// screen's pixels, its frames not their 32-pixel pictures scaled up.
void expect_clock_drawn_for_the_screen(const QImage& client, double factor);

// Whether the equals sign shows in KIRO's client area: the window is drawn.
bool equals_sign_shows(const QImage& client, double factor);

// The lit pixels below FINAL's links, where only sparks are drawn.
int sparks_below_the_links(const QImage& farewell, double factor);

// FINAL: its banner and heading smoothed along their letters, and at a
// whole scale every spark point a square of that many pixels.
void expect_farewell_at_the_screens_pixels(const QImage& farewell, double factor);

}  // namespace kiro::e2e

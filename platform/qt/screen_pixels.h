// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>

class QPainter;
class QPixmap;

namespace kiro::platform::qt {

// Draws a pixmap made for the painter's screen one for one on the screen's
// pixels, its corner at the screen pixel nearest `corner` (in the painter's
// own coordinates): at a fractional scale a picture whose size is no whole
// number of the window's pixels is otherwise fitted to one, and smoothed.
void draw_at_screen_pixels(QPainter& painter, QPointF corner, const QPixmap& pixmap);

}  // namespace kiro::platform::qt

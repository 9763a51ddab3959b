// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// The main window's pictures, drawn from their descriptions at any size.
// At its own size (43 or 32 pixels) each is pixel for pixel the game's
// picture; at any other size its straight edges fall on whole pixels, as
// sharp as text, and only its diagonals and circles are smoothed.
namespace kiro::assets {

inline constexpr int kButtonPictureSide = 43;
inline constexpr int kClockFrameSide = 32;
inline constexpr int kOperatorsIconSide = 32;

// The faces of OPERADOR(0) to OPERADOR(3) and of Command10: silver, the
// symbol in red (blue for the equals sign) over its grey shadow, which falls
// two pixels to the left and two down. Off, the symbol is dark grey over a
// white shadow, pressed into the face: colourless, plainly off beside the
// coloured ones, and as legible on the silver as a caption.
enum class Symbol { Plus, Minus, Times, Divide, Equals };
enum class Look { On, Off };
inline constexpr QRgb kOffInk = qRgb(64, 64, 64);
QImage button_picture(Symbol symbol, int side, Look look = Look::On);

// HORA(hand): a blue face with a yellow rim, ticks and dots, the white hand
// at hand * 45 degrees clockwise from 12; transparent outside the face.
QImage clock_frame(int hand, int side);

// The window icon: four yellow squares with red operators and black shadows,
// opaque, in 32-bit ARGB as window systems take an icon's pixels.
QImage operators_icon(int side);
// The same icon as a vector picture (SVG) on its 32-pixel grid.
QString operators_icon_svg();

}  // namespace kiro::assets

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <Qt>

class QWidget;

namespace kiro::platform::qt {

// The colours the three windows share.
inline constexpr QColor kBlack(0, 0, 0);
inline constexpr QColor kWhite(255, 255, 255);
inline constexpr QColor kRed(255, 0, 0);
inline constexpr QColor kBlue(0, 0, 255);
inline constexpr QColor kYellow(255, 255, 0);
inline constexpr QColor kMagenta(255, 0, 255);

// A fixed-size window with a title and a close box only. Qt offers no
// portable way to pin a window in place or keep it off the taskbar, so the
// windows stay ordinary top-level windows in those respects.
inline constexpr Qt::WindowFlags kFixedWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// No frame and no title bar. An ordinary window, not a utility one: GNOME's
// and KDE's window managers give a utility window no focus when it maps.
inline constexpr Qt::WindowFlags kBareWindowFlags = Qt::Window | Qt::FramelessWindowHint;

// Fills the widget's background with black.
void paint_black(QWidget& widget);

// The colour the widget's text is drawn in.
void set_text_colour(QWidget& widget, const QColor& colour);

// The contrast ratio of two colours, from 1 to 21, by their relative
// luminance as the web's accessibility guidelines reckon it.
double contrast_ratio(const QColor& a, const QColor& b);

// The least contrast that keeps text legible.
inline constexpr double kLegibleContrast = 4.5;

// Text in `colour` on `platform`'s text-box background where that is
// legible, else on white, as on a light desktop.
void set_legible_text(QWidget& box, const QColor& colour, const QPalette& platform);

// The game's light button faces under any desktop palette: silver, the
// ground of its pictures, with black captions, dark grey ones while
// disabled, which buttons that draw their own captions press into the face
// with a light edge. Set on a window's client area, they reach every button
// in it.
inline constexpr QColor kButtonFace(192, 192, 192);
inline constexpr QColor kDisabledCaption(64, 64, 64);
void use_light_button_faces(QWidget& widget);

// Moves the window so that its frame stands in the middle of its screen. On
// X11 the window manager frames a window only as it maps it, and may tell the
// frame's size later still: the window is centred again, once for each frame
// size it is given.
void centre_on_screen(QWidget& window);

// Keeps the window off the taskbar and the pager where the window system lets
// a program ask for that (X11; KDE Plasma's taskbar under Wayland); call it
// before the window is first shown.
void keep_off_taskbar(QWidget& window);

// Shows a window that takes over from one the program has just closed: it
// takes the keyboard focus where the program held it, and leaves the focus
// where it is when the player has moved to another program.
void show_in_turn(QWidget& window);

}  // namespace kiro::platform::qt

#pragma once

#include <QIcon>
#include <QPixmap>

#include "game/formula.h"

// The main window's pictures, built into the program as pixel data.
namespace kiro::ui::pictures {

inline constexpr int kButtonPictureSize = 43;
inline constexpr int kClockFrameSize = 32;

QPixmap operator_picture(game::Operador op);  // the face of OPERADOR(op)
QPixmap equals_picture();                     // Command10
QPixmap clock_frame(int i);                   // HORA(i), hand at i * 45 degrees
QIcon operators_icon();                       // the window icon

}  // namespace kiro::ui::pictures

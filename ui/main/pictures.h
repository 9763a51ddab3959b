// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "game/formula.h"

// The main window's pictures, drawn in code from their descriptions for the
// screen they are shown on: at each scale at the screen's own pixels, never
// a smaller picture scaled up.
namespace kiro::ui::pictures {

inline constexpr int kButtonPictureSize = 43;
inline constexpr int kClockFrameSize = 32;

QIcon operator_picture(game::Operador op);  // the face of OPERADOR(op)
QIcon equals_picture();                     // Command10
QIcon clock_frame(int i);                   // HORA(i), hand at i * 45 degrees
QIcon operators_icon();                     // the window icon

// A label showing a picture, drawn at the pixels of the screen it is on.
class PictureLabel final : public QLabel {
  public:
    PictureLabel(const QIcon& picture, QSize size, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QIcon picture_;
};

// A button whose picture is drawn at the pixels of the screen it is on,
// centred on its face as the style centres a button's icon; its caption and
// face are the style's.
class PictureButton final : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void draw_pressed_in(QStylePainter& painter, const QStyleOptionButton& option);
};

}  // namespace kiro::ui::pictures

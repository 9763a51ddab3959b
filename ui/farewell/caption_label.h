// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>

namespace kiro::ui {

// A label whose caption FINAL draws, from an image kept here: the window
// repaints under its labels sixty times a second, and laying the text out
// afresh, or painting each label as a widget of its own, cost more than the
// sparks. Redrawn when its colour, size or screen's scale changes.
class CaptionLabel final : public QLabel {
  public:
    using QLabel::QLabel;

    // The caption on a transparent ground, as the label shows it.
    const QImage& caption();

  private:
    QImage drawn_;
    QColor drawn_colour_;
};

}  // namespace kiro::ui

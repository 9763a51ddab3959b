// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QProxyStyle>
#include <vector>

namespace kiro::platform::qt {

// The desktop's own style, drawing the very same pixels, less two costs of
// start-up:
// - The style caches a button's face under the palette's cache key, and every
//   widget holds its own copy of a palette it inherits, so each button would
//   draw and cache a face of its own. Here buttons whose colours are the same
//   are drawn with one palette, so same-sized buttons share one face.
// - A menu bar asks at creation for the icon of the button it shows when its
//   menus do not fit; loading it loads every image plugin. The windows have
//   no menu bar too narrow for its menus and no tool bars, so that icon, and
//   the tool bars' one, is empty.
class LeanStyle final : public QProxyStyle {
  public:
    LeanStyle() = default;  // wraps the style Qt would have chosen

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

    // The palette that buttons of these colours are drawn with, in
    // `palette`'s colour group: one for every set of colours, so one cache key.
    QPalette shared(const QPalette& palette) const;

  private:
    mutable std::vector<QPalette> palettes_;
};

}  // namespace kiro::platform::qt

#pragma once

#include <Qt>

class QWidget;

namespace kiro::ui {

// A fixed-size window with a title and a close box only. Qt offers no
// portable way to pin a window in place or keep it off the taskbar, so the
// windows stay ordinary top-level windows in those respects.
inline constexpr Qt::WindowFlags kFixedWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// Fills the widget's background with black.
void paint_black(QWidget& widget);

// Moves the window so that it stands in the middle of its screen.
void centre_on_screen(QWidget& window);

}  // namespace kiro::ui

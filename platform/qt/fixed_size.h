// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

namespace kiro::platform::qt {

// Gives a window a fixed size and keeps it there. The size hints stop a
// window manager's resizing and maximising, but some (xfwm4's Alt+F11, for
// one) make any window full screen; the window then asks to be shown
// normally again, and at its own size where the window manager leaves it at
// another (icewm and fluxbox do).
void set_fixed_size(QWidget& window, QSize size);

}  // namespace kiro::platform::qt

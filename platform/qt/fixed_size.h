#pragma once

class QWidget;

namespace kiro::platform::qt {

// Keeps a fixed-size window at its size. Size hints stop a window manager's
// resizing and maximising, but some (xfwm4's Alt+F11, for one) make any
// window full screen; the window then asks to be shown normally again.
void keep_fixed_size(QWidget& window);

}  // namespace kiro::platform::qt

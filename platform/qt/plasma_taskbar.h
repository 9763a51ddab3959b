// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace kiro::platform::qt {

// Keeps the window off KDE Plasma's taskbar under Wayland, through KDE's
// plasma-shell protocol, where the compositor offers it (KWin does; GNOME
// and wlroots compositors have no such request). Call it before the window
// is first shown.
void keep_off_plasma_taskbar(QWidget& window);

}  // namespace kiro::platform::qt

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace kiro::platform::qt {

// Where a Wayland compositor draws no title bars (weston, GNOME), Qt draws
// them itself, with a maximise button that a window of fixed size cannot
// use. Before the application starts, this has Qt draw the program's own
// instead: the title and a close box. A title bar the player chose
// (QT_WAYLAND_DECORATION) is left alone; where Qt ships no interface for
// title bars (Qt 6.4 in Debian 12), this does nothing.
void use_own_title_bar();

// Runs `start` (which starts another program) without the program's choice
// of title bar in the environment that program inherits (there it is empty).
void without_own_title_bar(const std::function<void()>& start);

}  // namespace kiro::platform::qt

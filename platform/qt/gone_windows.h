// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kiro::platform::qt {

// Another X client can destroy one of the program's windows (as `xdotool
// windowclose` does). Qt is not told of it: the window would stay open for
// the program, with nothing on the screen, and a modal box would block the
// program for good. From this call on, such a window is closed as its close
// box closes it, and the errors of Qt's later requests on it, which are
// expected, are not reported. Does nothing but on X11.
void close_windows_others_destroy();

}  // namespace kiro::platform::qt

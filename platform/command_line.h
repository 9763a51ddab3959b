// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

namespace kiro::platform {

// What the program is asked for on its command line.
enum class Request { Play, Version, Help };

// Finds the program's own options, `--version` and `--help` (or `-h`); the
// first one given wins. Every other argument is left alone, Qt's options and their
// values among them, so `-title --help` names a window title and asks for
// nothing. The arguments are the program's, without its name.
Request read_request(std::span<const char* const> arguments);

// The environment variables that choose where the windows open; null or
// empty is unset.
struct DisplayEnvironment {
    const char* qt_qpa_platform = nullptr;
    const char* display = nullptr;
    const char* wayland_display = nullptr;
};

// The one line, in Spanish and without its line break, that says why Qt could
// not open the program's windows: a platform asked for by name (Qt's
// -platform option, or QT_QPA_PLATFORM) that would not start, no graphical
// session at all, or one named that could not be reached.
const char* no_display_reason(std::span<const char* const> arguments,
                              const DisplayEnvironment& environment);

}  // namespace kiro::platform

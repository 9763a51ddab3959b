// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

namespace kiro::platform {

// What the program is asked for on its command line.
enum class Request { Play, Version, Help };

// Finds the program's own two options, `--version` and `--help`; the first
// one given wins. Every other argument is left alone, Qt's options and their
// values among them, so `-title --help` names a window title and asks for
// nothing. The arguments are the program's, without its name.
Request read_request(std::span<const char* const> arguments);

}  // namespace kiro::platform

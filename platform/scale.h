// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace kiro::platform {

// A scale factor setting read as Qt reads it (a finite number, blanks around
// it allowed; anything else Qt ignores): the scale to use instead where it
// asks for more than `largest`, nothing where it may stand as it is.
std::optional<double> bounded_scale(std::string_view setting, double largest);

}  // namespace kiro::platform

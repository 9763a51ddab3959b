// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scale.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kiro::platform {

// Trims the blanks, parses the rest with from_chars, whatever the locale, and caps by returning
// `largest` itself, never the parsed value.
std::optional<double> bounded_scale(std::string_view setting, double largest) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const auto first = setting.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    setting = setting.substr(first, setting.find_last_not_of(kBlanks) - first + 1);
    double value = 0;
    const auto [end, error] =
        std::from_chars(setting.data(), setting.data() + setting.size(), value);
    // from_chars succeeds on "2x", stopping after the 2, and accepts "inf" and "nan", hence the
    // checks on `end` and isfinite.
    if (error != std::errc() || end != setting.data() + setting.size() || !std::isfinite(value) ||
        value <= largest) {
        return std::nullopt;
    }
    return largest;
}

}  // namespace kiro::platform

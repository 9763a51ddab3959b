// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace kiro::platform {

double Int(double v) {
    return std::floor(v);
}

std::int32_t round_half_even(double v) {
    // nearbyint follows the default rounding mode, which is to nearest, ties to even.
    return static_cast<std::int32_t>(std::nearbyint(v));
}

bool equals_single(double d, float s) {
    return static_cast<float>(d) == s;
}

double number_from_text(std::string_view text) {
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) {
        ++end;
    }
    const std::size_t digits_from = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
    }
    if (end == digits_from || (end == digits_from + 1 && text[digits_from] == '.')) {
        return 0.0;
    }
    std::string_view number = text.substr(0, end);
    const bool negative = number.front() == '-';
    if (number.front() == '-' || number.front() == '+') {
        number.remove_prefix(1);
    }
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return negative ? -value : value;
}

namespace {

// std::to_chars writes what printf would in the C locale, whatever the
// process's locale says: a full stop, never a comma or digit grouping.
std::string formatted(double v, std::chars_format format, int precision) {
    char buffer[64];
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), v, format, precision);
    return std::string(std::begin(buffer), written.ptr);
}

std::string significant(double v, int digits) {
    if (v == 0.0) {
        return "0";  // also keeps a negative zero from showing as "-0"
    }
    std::string text = formatted(v, std::chars_format::general, digits);
    if (text.rfind("0.", 0) == 0) {
        text.erase(0, 1);
    } else if (text.rfind("-0.", 0) == 0) {
        text.erase(1, 1);
    }
    return text;
}

}  // namespace

std::string caption_text(double v) {
    if (v == Int(v) && std::fabs(v) < 1e15) {
        return formatted(v == 0.0 ? 0.0 : v, std::chars_format::fixed, 0);
    }
    return significant(v, 15);
}

std::string message_text(double v) {
    return significant(v, 15);
}

std::string message_text(float v) {
    return significant(static_cast<double>(v), 7);
}

}  // namespace kiro::platform

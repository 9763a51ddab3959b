// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number and text conversion as the game's captions and messages expect it,
// the same characters in every locale.
namespace kiro::platform {

// Int(v): the largest whole number not above v.
double Int(double v);

// Nearest 32-bit integer, halves to the even neighbour. Out-of-range values
// are a programming error (the sanitizer build traps the cast).
std::int32_t round_half_even(double v);

// A double compared with a single is first rounded to single precision.
bool equals_single(double d, float s);

// The leading decimal number of the text ("7" -> 7, ".5" -> 0.5, "" -> 0).
double number_from_text(std::string_view text);

// Caption form: whole values in plain decimal ("7", "-3", "24").
std::string caption_text(double v);

// Message form: up to 15 significant digits for doubles and 7 for singles,
// no zero before the point (".5", "-.25"), no trailing zeros.
std::string message_text(double v);
std::string message_text(float v);

}  // namespace kiro::platform

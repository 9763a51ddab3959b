// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace kiro::game {

// A level of play: the draw factors of its numbers and the points of a right
// and of a wrong formula.
struct Level {
    std::string_view NIVEL;
    std::array<int, 4> factors;  // draw factors of AA, BB, CC, DD
    int reward;
    int penalty;
};

// The table's size follows its rows.
inline constexpr auto kLevels = std::to_array<Level>({
    {"1", {4, 5, 6, 4}, 10, 3},
    {"2", {9, 9, 9, 9}, 15, 5},
});

// The level whose NIVEL is given; an unknown level is a programming error.
const Level& level_of(std::string_view nivel);

}  // namespace kiro::game

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "game/levels.h"

// The items of KIRO's menu that start a game, one for each level of the
// game's level table in its order, and the help's key. Plain C++, so that
// what a listener hears of how to start a game is made from the same items
// as the menu (layout.h).
namespace kiro::ui::layout {

struct LevelItem {
    std::string_view NIVEL;
    std::string_view caption;
    int function_key;        // 2 for F2
    std::string_view named;  // the level as a listener hears it named
};
inline constexpr std::array<LevelItem, game::kLevels.size()> kLevelItems{{
    {"1", "&JUGAR NIVEL NOVATO", 2, "NOVATO"},
    {"2", "JUGAR &NIVEL AVANZADO", 3, "AVANZADO"},
}};
inline constexpr int kAyudaKey = 1;  // F1

constexpr bool items_follow_the_levels() {
    for (std::size_t i = 0; i < kLevelItems.size(); ++i) {
        if (kLevelItems[i].NIVEL != game::kLevels[i].NIVEL) {
            return false;
        }
    }
    return true;
}
static_assert(items_follow_the_levels(), "one menu item per level, in the table's order");

}  // namespace kiro::ui::layout

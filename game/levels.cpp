// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/levels.h"

#include <stdexcept>

namespace kiro::game {

// Finds a level by exact text; the reference points into the constant table kLevels, so it stays
// valid.
const Level& level_of(std::string_view nivel) {
    for (const Level& level : kLevels) {
        if (level.NIVEL == nivel) {
            return level;
        }
    }
    throw std::invalid_argument("unknown level");
}

}  // namespace kiro::game

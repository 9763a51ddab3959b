// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "game/game.h"

namespace kiro::game {

// Starts a game at level "1" or "2" from any state and deals its first play.
void NUEVO_JUEGO(Game& game, std::string_view level);

// Deals a play at the level in NIVEL: four different numbers and a whole,
// reachable target (above 0 in a first play).
void REPARTE(Game& game, bool first_play);

// Clears the formula and deals the next play of a running game.
void OTRA_JUGADA(Game& game);

}  // namespace kiro::game

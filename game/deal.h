#pragma once

#include "game/board.h"

namespace kiro::game {

// Result of operation code 1..4 on (p, q) in single precision, the larger
// operand first for subtraction and division.
float code_result(float code, float p, float q);

// Deals a play at the level in NIVEL: four different numbers and a whole,
// reachable target (above 0 in a first play).
void REPARTE(Game& game, bool first_play);

// Clears the formula and deals the next play of a running game.
void OTRA_JUGADA(Game& game);

}  // namespace kiro::game

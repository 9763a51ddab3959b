// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"

namespace kiro::game {

// The clicks of the entry row. Each takes a click only where the board offers
// its button, and returns whether it did: a click on a disabled button, from
// wherever it comes, changes nothing.
bool NUMERO_Click(Game& game, int Index);
bool OPERADOR_Click(Game& game, int Index);
bool LIMPIA_Click(Game& game);

}  // namespace kiro::game

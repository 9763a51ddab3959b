// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"

namespace kiro::game {

// Click handlers that enter and undo the formula; Index runs from 0 to 3.
void NUMERO_Click(Game& game, int Index);
void OPERADOR_Click(Game& game, int Index);
void LIMPIA_Click(Game& game);

}  // namespace kiro::game

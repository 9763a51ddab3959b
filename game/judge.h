// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"

namespace kiro::game {

// Judges the formula on the board, scores it and closes the play: the next
// play is dealt, or after the last of kPlaysPerGame FIN_JUEGO ends the game.
void JUZGA_JUGADA(Game& game);

// Stops the clock, empties the board's rows, shows the final score in the
// message box and resets the counters.
void FIN_JUEGO(Game& game);

}  // namespace kiro::game

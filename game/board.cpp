// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/board.h"

namespace kiro::game {

// Resets the formula row and switches the button rows; an empty VALOR string or SIGNO optional is
// a free slot for the next entry.
void clear_formula(Board& b) {
    for (std::string& slot : b.VALOR) {
        slot.clear();
    }
    b.SIGNO.fill(std::nullopt);
}

void enable_rows(Board& b, bool numbers, bool operators) {
    for (int i = 0; i < 4; ++i) {
        b.NUMERO[i].Enabled = numbers;
        b.OPERADOR[i].Enabled = operators;
    }
}

}  // namespace kiro::game

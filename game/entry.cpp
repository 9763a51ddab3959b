// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/entry.h"

#include <array>
#include <optional>
#include <string>

#include "game/board.h"
#include "game/judge.h"
#include "game/texts.h"

namespace kiro::game {

// Builds the formula on the board click by click, switching between the number row and the
// operator row so that the two kinds alternate. Each entry goes into the first free slot of VALOR
// or SIGNO, and the fourth number hands the play to JUZGA_JUGADA within the same call.
void NUMERO_Click(Game& game, int Index) {
    Board& b = game.board;
    b.MENSAJE.clear();
    enable_rows(b, false, true);
    for (std::string& slot : b.VALOR) {
        if (slot.empty()) {
            slot = b.NUMERO.at(Index).Caption;
            break;
        }
    }
    ++game.vars.CONTADOR;
    if (game.vars.CONTADOR == 4) {
        JUZGA_JUGADA(game);
    }
}

void OPERADOR_Click(Game& game, int Index) {
    Board& b = game.board;
    enable_rows(b, true, false);
    for (auto& slot : b.SIGNO) {
        if (!slot) {
            slot = static_cast<Operador>(Index);
            break;
        }
    }
}

void LIMPIA_Click(Game& game) {
    Board& b = game.board;
    Variables& v = game.vars;
    // The formula row read from right to left finds the latest entry.
    for (int k = 2; k >= 0; --k) {
        // SIGNO[k] is entered after VALOR[k], so it is tested first. With 7 + 3 entered, k = 1
        // removes the 3, and the next call removes the + at k = 0.
        if (b.SIGNO[k]) {
            b.SIGNO[k].reset();
            v.NUM_FLAG = true;
            enable_rows(b, false, true);
            return;
        }
        if (!b.VALOR[k].empty()) {
            b.VALOR[k].clear();
            v.NUM_FLAG = false;
            --v.CONTADOR;
            enable_rows(b, true, false);
            return;
        }
    }
    b.MENSAJE = texts::kNadaQueBorrar;
}

}  // namespace kiro::game

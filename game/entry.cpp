// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/entry.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "game/board.h"
#include "game/judge.h"
#include "game/texts.h"

namespace kiro::game {

namespace {

// Whether the row offers its button `Index`: a click can reach a handler
// after its button went off (an accessibility action or animateClick lands
// later), and the formula alternates only if such a click changes nothing.
template <class Row>
bool offered(const Row& row, int Index) {
    return Index >= 0 && static_cast<std::size_t>(Index) < row.size() && row[Index].Enabled;
}

}  // namespace

bool NUMERO_Click(Game& game, int Index) {
    Board& b = game.board;
    if (!offered(b.NUMERO, Index)) {
        return false;
    }
    b.MENSAJE.clear();
    enable_rows(b, false, true);
    for (std::string& slot : b.VALOR) {
        if (slot.empty()) {
            slot = b.NUMERO[Index].Caption;
            break;
        }
    }
    ++game.vars.CONTADOR;
    if (game.vars.CONTADOR == 4) {
        JUZGA_JUGADA(game);
    }
    return true;
}

bool OPERADOR_Click(Game& game, int Index) {
    Board& b = game.board;
    if (!offered(b.OPERADOR, Index)) {
        return false;
    }
    enable_rows(b, true, false);
    for (auto& slot : b.SIGNO) {
        if (!slot) {
            slot = static_cast<Operador>(Index);
            break;
        }
    }
    return true;
}

bool LIMPIA_Click(Game& game) {
    Board& b = game.board;
    Variables& v = game.vars;
    if (!b.LIMPIA.Enabled) {
        return false;
    }
    // The formula row read from right to left finds the latest entry.
    for (int k = 2; k >= 0; --k) {
        if (b.SIGNO[k]) {
            b.SIGNO[k].reset();
            v.NUM_FLAG = true;
            enable_rows(b, false, true);
            return true;
        }
        if (!b.VALOR[k].empty()) {
            b.VALOR[k].clear();
            v.NUM_FLAG = false;
            --v.CONTADOR;
            enable_rows(b, true, false);
            return true;
        }
    }
    b.MENSAJE = texts::kNadaQueBorrar;
    return true;
}

}  // namespace kiro::game

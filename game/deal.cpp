// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/deal.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/board.h"
#include "game/formula.h"
#include "game/levels.h"
#include "platform/numbers.h"

namespace kiro::game {

namespace {

bool all_different(const Variables& v) {
    return v.AA != v.BB && v.AA != v.CC && v.AA != v.DD && v.BB != v.CC && v.BB != v.DD &&
           v.CC != v.DD;
}

float draw_float(platform::Random& random, int factor) {
    return static_cast<float>(platform::draw(random, factor));
}

}  // namespace

void REPARTE(Game& game, bool first_play) {
    Board& b = game.board;
    Variables& v = game.vars;
    const Level& level = level_of(v.NIVEL);

    do {
        v.AA = draw_float(game.random, level.factors[0]);
        v.BB = draw_float(game.random, level.factors[1]);
        v.CC = draw_float(game.random, level.factors[2]);
        v.DD = draw_float(game.random, level.factors[3]);
    } while (!all_different(v));

    b.NUMERO[0].Caption = platform::caption_text(v.AA);
    b.NUMERO[1].Caption = platform::caption_text(v.BB);
    b.NUMERO[2].Caption = platform::caption_text(v.CC);
    b.NUMERO[3].Caption = platform::caption_text(v.DD);

    const std::array<float, 4> numbers{v.AA, v.BB, v.CC, v.DD};
    for (;;) {
        v.XX = draw_float(game.random, 4);
        v.YY = draw_float(game.random, 4);
        v.ZZ = draw_float(game.random, 4);
        v.VAN = code_result(v.XX, v.AA, v.BB);
        v.VAN = code_result(v.YY, v.VAN, v.CC);
        v.VAN = code_result(v.ZZ, v.VAN, v.DD);
        const bool whole = v.VAN - static_cast<float>(platform::Int(v.VAN)) == 0.0f;
        // A target that no left-to-right formula reaches would cost the player
        // points whatever they did, so it is drawn again like any refused one.
        if (whole && (!first_play || v.VAN > 0.0f) && reachable(numbers, v.VAN)) {
            break;
        }
    }

    b.ABUSCAR = platform::caption_text(v.VAN);
}

void NUEVO_JUEGO(Game& game, std::string_view level) {
    Board& b = game.board;
    Variables& v = game.vars;
    const Level& chosen = level_of(level);

    for (Board::Button& numero : b.NUMERO) {
        numero.Caption = "0";
    }
    clear_formula(b);
    b.LIMPIA.Enabled = true;
    v.NIVEL = chosen.NIVEL;
    v.CONTADOR = 0;
    v.XJUGADAS = 1;
    b.JUGADA = platform::caption_text(v.XJUGADAS);
    v.XPUNTOS = 0;
    b.PUNTOS = platform::caption_text(v.XPUNTOS);
    b.Timer1.Enabled = false;
    b.MENSAJE.clear();
    b.Timer2.Enabled = true;
    REPARTE(game, true);
    // Operators are switched off too, so that every play starts with a number:
    // otherwise a game begun right after a number was entered offers both kinds.
    enable_rows(b, true, false);
}

void OTRA_JUGADA(Game& game) {
    Board& b = game.board;
    b.JUGADA = platform::caption_text(game.vars.XJUGADAS);
    b.LIMPIA.Enabled = true;
    clear_formula(b);
    enable_rows(b, true, false);
    REPARTE(game, false);
}

}  // namespace kiro::game

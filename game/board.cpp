#include "game/board.h"

#include <stdexcept>

#include "game/deal.h"
#include "platform/numbers.h"

namespace kiro::game {

const Level& level_of(std::string_view nivel) {
    for (const Level& level : kLevels) {
        if (level.NIVEL == nivel) {
            return level;
        }
    }
    throw std::invalid_argument("unknown level");
}

void NUEVO_JUEGO(Game& game, std::string_view level) {
    Board& b = game.board;
    Variables& v = game.vars;
    const Level& chosen = level_of(level);

    for (int i = 0; i < 4; ++i) {
        b.NUMERO[i].Caption = "0";
        b.VALOR[i].clear();
    }
    b.SIGNO.fill(std::nullopt);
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
    for (int i = 0; i < 4; ++i) {
        b.NUMERO[i].Enabled = true;
        b.OPERADOR[i].Enabled = false;
    }
}

}  // namespace kiro::game

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/judge.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/board.h"
#include "game/deal.h"
#include "game/formula.h"
#include "game/levels.h"
#include "game/texts.h"
#include "platform/numbers.h"

namespace kiro::game {

// Reached from NUMERO_Click once the fourth number is in. A repeated number costs the penalty
// without any arithmetic; otherwise the formula's value is compared with VAN. Both ways then meet
// to show the score and to deal again or end the game.
void JUZGA_JUGADA(Game& game) {
    Board& b = game.board;
    Variables& v = game.vars;
    const Level& level = level_of(v.NIVEL);
    const auto& V = b.VALOR;

    b.LIMPIA.Enabled = false;
    // REPARTE deals four different numbers, so equal captions mean one button was used twice.
    const bool repeated = V[0] == V[2] || V[2] == V[3] || V[0] == V[1] || V[0] == V[3] ||
                          V[1] == V[3] || V[1] == V[2];
    if (repeated) {
        b.MENSAJE = texts::kJugadaInvalida;
        // The score may fall below zero: a wrong first play at level 1 leaves -3.
        v.XPUNTOS = static_cast<std::int16_t>(v.XPUNTOS - level.penalty);
    } else {
        std::array<double, 4> numbers{};
        for (int i = 0; i < 4; ++i) {
            numbers[i] = platform::number_from_text(V[i]);
        }
        // value() throws on an empty sign; the alternating rows guarantee three operators before
        // the fourth number.
        const std::array<Operador, 3> ops{b.SIGNO[0].value(), b.SIGNO[1].value(),
                                          b.SIGNO[2].value()};
        // Strictly left to right: 2 + 3 * 4 - 1 gives 19, not 13.
        v.TOTAL = evaluate(numbers, ops);
        if (platform::equals_single(v.TOTAL, v.VAN)) {
            v.XPUNTOS = static_cast<std::int16_t>(v.XPUNTOS + level.reward);
            b.MENSAJE = texts::kBuenaRespuesta;
        } else {
            std::string message = V[0];
            for (int k = 0; k < 3; ++k) {
                message += operator_text(ops[k]);
                message += V[k + 1];
            }
            message += texts::kIgual;
            message += platform::message_text(v.TOTAL);
            message += texts::kEstabasBuscando;
            message += platform::message_text(v.VAN);
            b.MENSAJE = std::move(message);
            v.XPUNTOS = static_cast<std::int16_t>(v.XPUNTOS - level.penalty);
        }
    }

    b.PUNTOS = platform::caption_text(v.XPUNTOS);
    // OTRA_JUGADA leaves CONTADOR alone, so without this the next play would never count up to 4.
    v.CONTADOR = 0;
    ++v.XJUGADAS;
    if (v.XJUGADAS == kPlaysPerGame + 1) {
        FIN_JUEGO(game);
    } else {
        OTRA_JUGADA(game);
    }
}

void FIN_JUEGO(Game& game) {
    Board& b = game.board;
    Variables& v = game.vars;
    b.Timer2.Enabled = false;
    clear_formula(b);
    enable_rows(b, false, false);
    // Modal, so the score must be read here, before the resets below.
    game.box.show(std::string(texts::kFinDelJuego) +
                  platform::message_text(static_cast<double>(v.XPUNTOS)));
    v.XPUNTOS = 0;
    b.PUNTOS = "0";
    b.JUGADA = "00";
    b.ABUSCAR = "00";
    // Restarted only after the box closes, so the marquee leaves the last verdict in MENSAJE until
    // then.
    b.Timer1.Enabled = true;
}

}  // namespace kiro::game

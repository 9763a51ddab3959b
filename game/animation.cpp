// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/animation.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace kiro::game {

// Moves the marquee and the clock one step per call, keeping their positions in TEXTO and
// HORA_NUM. Until load_animation fills TEXTO, a marquee step leaves the message line blank.
void load_animation(Variables& vars) {
    vars.TEXTO = kMarquee;
    vars.HORA_NUM = 0;
}

void Timer1_Timer(Board& board, Variables& vars) {
    std::string& texto = vars.TEXTO;
    if (!texto.empty()) {
        std::rotate(texto.begin(), texto.begin() + 1, texto.end());
    }
    board.MENSAJE = texto.substr(0, kMarqueeShown);
}

bool marquee_showing(const Board& board, const Variables& vars) {
    return board.Timer1.Enabled &&
           board.MENSAJE == std::string_view(vars.TEXTO).substr(0, kMarqueeShown);
}

void Timer2_Timer(Board& board, Variables& vars) {
    ++vars.HORA_NUM;
    // Frames run from 0 to 7: after frame 7 the count reaches 8, wraps to 0 and frame 7 is hidden.
    if (vars.HORA_NUM == 8) {
        vars.HORA_NUM = 0;
        board.HORA[7] = false;
    } else {
        board.HORA.at(vars.HORA_NUM - 1) = false;
    }
    board.HORA.at(vars.HORA_NUM) = true;
}

}  // namespace kiro::game

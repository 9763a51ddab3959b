/*
 * Advances the marquee and the clock one step per timer tick: progress is kept in Variables, which
 * load_animation resets, and what shows is written to the Board.
 */
#include "ui/main/animation.h"

#include <algorithm>
#include <array>
#include <string>

namespace kiro::ui {

void load_animation(game::Variables& vars) {
    vars.TEXTO = kMarquee;
    vars.HORA_NUM = 0;
}

void Timer1_Timer(game::Board& board, game::Variables& vars) {
    std::string& texto = vars.TEXTO;
    if (!texto.empty()) {
        std::rotate(texto.begin(), texto.begin() + 1, texto.end());
    }
    board.MENSAJE = texto.substr(0, kMarqueeShown);
}

void Timer2_Timer(game::Board& board, game::Variables& vars) {
    ++vars.HORA_NUM;
    // Past frame 7 the count wraps to 0, so frame 7 is cleared by its own index.
    if (vars.HORA_NUM == 8) {
        vars.HORA_NUM = 0;
        board.HORA[7] = false;
    } else {
        board.HORA.at(vars.HORA_NUM - 1) = false;
    }
    board.HORA.at(vars.HORA_NUM) = true;
}

}  // namespace kiro::ui

#include "game/board.h"

#include <stdexcept>

namespace kiro::game {

const Level& level_of(std::string_view nivel) {
    for (const Level& level : kLevels) {
        if (level.NIVEL == nivel) {
            return level;
        }
    }
    throw std::invalid_argument("unknown level");
}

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

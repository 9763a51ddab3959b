#pragma once

#include <array>
#include <string_view>

#include "game/board.h"

namespace kiro::game {

// Text of an operator in the message of a wrong formula (" + ", " - ", ...).
std::string_view operator_text(Operador op);

// One left-to-right step of the player's formula, in double precision.
double apply(Operador op, double left, double right);

// The value of a formula worked strictly from left to right.
double evaluate(const std::array<double, 4>& numbers, const std::array<Operador, 3>& ops);

// Whether some formula of the four numbers (any order, any operators),
// judged as JUZGA_JUGADA judges it, equals the target.
bool reachable(const std::array<float, 4>& numbers, float target);

void JUZGA_JUGADA(Game& game);
void FIN_JUEGO(Game& game);

}  // namespace kiro::game

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// The arithmetic of a play, apart from the board: the player's formula worked
// left to right, and the hidden target chain.
namespace kiro::game {

// An operator is the index of its OPERADOR button; the target chain uses index + 1.
enum class Operador : int { Suma = 0, Resta = 1, Multiplicacion = 2, Division = 3 };

// Text of an operator in the message of a wrong formula (" + ", " - ", ...).
std::string_view operator_text(Operador op);

// One left-to-right step of the player's formula, in double precision.
double apply(Operador op, double left, double right);

// The value of a formula worked strictly from left to right.
double evaluate(const std::array<double, 4>& numbers, const std::array<Operador, 3>& ops);

// Result of operation code 1..4 on (p, q) in single precision, the larger
// operand first for subtraction and division.
float code_result(float code, float p, float q);

// Whether some formula of the four numbers (any order, any operators),
// judged as JUZGA_JUGADA judges it, equals the target.
bool reachable(const std::array<float, 4>& numbers, float target);

}  // namespace kiro::game

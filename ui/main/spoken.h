// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "game/board.h"

// What a player who cannot see the board hears after each of their actions:
// one short utterance, made from the board as the window shows it.
namespace kiro::ui::spoken {

inline constexpr std::string_view kJugada = "JUGADA ";
inline constexpr std::string_view kABuscar = "A BUSCAR ";
inline constexpr std::string_view kNumeros = "NUMEROS ";
inline constexpr std::string_view kComa = ", ";
inline constexpr std::string_view kY = " Y ";
inline constexpr std::string_view kPuntaje = "PUNTAJE ";
inline constexpr std::string_view kBorrado = "BORRADO ";
inline constexpr std::string_view kQueda = ", QUEDA ";
inline constexpr std::string_view kFormulaVacia = ", FORMULA VACIA";
inline constexpr std::string_view kPunto = ". ";

// The play as dealt: "JUGADA 2. A BUSCAR 9. NUMEROS 4, 3, 6 Y 2".
std::string deal(const game::Board& b);

// The formula row so far, as the message of a wrong formula writes it: "2 + 5".
std::string formula(const game::Board& b);

// The verdict in the message line with the score it left: "OK ... BUENA
// RESPUESTA ! PUNTAJE 10".
std::string verdict(const game::Board& b);

// After a number: the formula so far, or, once the fourth has been judged,
// the verdict and the next deal (at the game's end only the verdict, which
// the end-of-game box follows).
std::string after_number(const game::Board& after);

// After an operator: the formula so far.
std::string after_operator(const game::Board& after);

// After CLEAR: what it took away and what is left ("BORRADO 5, QUEDA 2 +"),
// or the message that there was nothing to erase.
std::string after_clear(const game::Board& before, const game::Board& after);

}  // namespace kiro::ui::spoken

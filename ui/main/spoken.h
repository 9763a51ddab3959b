// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "game/board.h"

// What a player who cannot see the board hears after each of their actions:
// one short utterance, made from the board as the window shows it. Operators
// and signs are said as words: a speech synthesizer reads "-", "*" and "/"
// as punctuation, or drops them.
namespace kiro::ui::spoken {

inline constexpr std::string_view kJugada = "JUGADA ";
inline constexpr std::string_view kDe = " DE ";
inline constexpr std::string_view kABuscar = "A BUSCAR ";
inline constexpr std::string_view kNumeros = "NUMEROS ";
inline constexpr std::string_view kQuedan = "QUEDAN ";
inline constexpr std::string_view kQuedaUno = "QUEDA ";
inline constexpr std::string_view kFormula = "FORMULA ";
inline constexpr std::string_view kVacia = "VACIA";
inline constexpr std::string_view kComa = ", ";
inline constexpr std::string_view kY = " Y ";
inline constexpr std::string_view kPuntaje = "PUNTAJE ";
inline constexpr std::string_view kUltimoPuntaje = "ULTIMO PUNTAJE ";
inline constexpr std::string_view kBorrado = "BORRADO ";
inline constexpr std::string_view kQueda = ", QUEDA ";
inline constexpr std::string_view kFormulaVacia = ", FORMULA VACIA";
inline constexpr std::string_view kPunto = ". ";
// How to start: each level's key and name, then the help's ("F2 NOVATO, F1 AYUDA").
inline constexpr std::string_view kTecla = "F";
inline constexpr std::string_view kAyuda = "AYUDA";
inline constexpr std::string_view kNoEstaEnLaJugada = " NO ESTA EN LA JUGADA";
inline constexpr std::string_view kFaltaUnNumero = "FALTA UN NUMERO";
inline constexpr std::string_view kFaltaUnOperador = "FALTA UN OPERADOR";

// A shown text as it is said: each operator and "=" as its word ("3 MAS 1
// ES 4"), a negative number with MENOS before it, a fraction with its zero
// ("MENOS 0.5" for "-.5"); every other word as it is.
std::string words(std::string_view shown);

// Whether a game is being played: one of the two rows takes entries.
bool in_game(const game::Board& b);

// The play as dealt: "JUGADA 2. A BUSCAR 9. NUMEROS 4, 3, 6 Y 2".
std::string deal(const game::Board& b);

// The formula row so far: "2 MAS 5".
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

// After CLEAR: what it took away and what is left ("BORRADO 5, QUEDA 2 MAS"),
// or the message that there was nothing to erase.
std::string after_clear(const game::Board& before, const game::Board& after);

// Where the game stands, asked for: in a play "JUGADA 3 DE 5. A BUSCAR 17.
// QUEDAN 5 Y 4. FORMULA 1 MAS 3 MAS. PUNTAJE 7."; between games the last
// game's score, where `last_score` holds one, and how to start one.
std::string state(const game::Board& b, std::string_view last_score);

// How to start a game, and to read the rules.
std::string how_to_start();

// Why a playing key took nothing: a number not dealt ("9 NO ESTA EN LA
// JUGADA"), a number where an operator is due ("FALTA UN OPERADOR"), an
// operator where a number is ("FALTA UN NUMERO"); between games, how to start.
std::string refused_number(const game::Board& b, std::string_view number);
std::string refused_operator(const game::Board& b);
std::string refused_clear(const game::Board& b);

}  // namespace kiro::ui::spoken

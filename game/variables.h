// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace kiro::game {

// The plays to a game, at every level: judging the last one ends the game.
inline constexpr int kPlaysPerGame = 5;

// The game variables kept beside the board.
struct Variables {
    float AA = 0, BB = 0, CC = 0, DD = 0;  // the four numbers of the play
    float XX = 0, YY = 0, ZZ = 0;          // hidden operation codes, 1 to 4
    float VAN = 0;                         // the target
    std::int16_t XJUGADAS = 0;             // play number; one past the last ends the game
    std::int16_t XPUNTOS = 0;              // score, may fall below 0
    std::int16_t CONTADOR = 0;             // numbers in the formula
    double TOTAL = 0;                      // value of the last judged formula
    std::string NIVEL;                     // "1" novice, "2" advanced
    bool NUM_FLAG = false;                 // last undo removed an operator
    std::string TEXTO;                     // marquee text
    std::int16_t HORA_NUM = 0;             // current clock frame

    bool operator==(const Variables&) const = default;
};

}  // namespace kiro::game

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/formula.h"
#include "platform/random.h"

namespace kiro::game {

// The state of every main-window control that the rules read or write, one
// field per control, named after it. The formula lives only here.
struct Board {
    struct Button {
        std::string Caption;
        bool Enabled = false;
        bool operator==(const Button&) const = default;
    };
    struct Switch {
        bool Enabled = false;
        bool operator==(const Switch&) const = default;
    };

    std::array<Button, 4> NUMERO{{{"0"}, {"0"}, {"0"}, {"0"}}};
    std::array<Switch, 4> OPERADOR{};
    std::array<std::string, 4> VALOR{};  // "" marks a free slot
    std::array<std::optional<Operador>, 3> SIGNO{};
    std::string ABUSCAR = "0";
    std::string JUGADA = "000";
    std::string PUNTOS = "00000";
    std::string MENSAJE;
    Switch LIMPIA{};
    Switch Timer1{true};         // marquee, 150 ms
    Switch Timer2{};             // clock, 500 ms
    std::array<bool, 8> HORA{};  // which clock frames are visible

    bool operator==(const Board&) const = default;
};

// The game variables kept beside the board.
struct Variables {
    float AA = 0, BB = 0, CC = 0, DD = 0;  // the four numbers of the play
    float XX = 0, YY = 0, ZZ = 0;          // hidden operation codes, 1 to 4
    float VAN = 0;                         // the target
    std::int16_t XJUGADAS = 0;             // play number; 6 ends the game
    std::int16_t XPUNTOS = 0;              // score, may fall below 0
    std::int16_t CONTADOR = 0;             // numbers in the formula
    double TOTAL = 0;                      // value of the last judged formula
    std::string NIVEL;                     // "1" novice, "2" advanced
    bool NUM_FLAG = false;                 // last undo removed an operator
    std::string TEXTO;                     // marquee text
    std::int16_t HORA_NUM = 0;             // current clock frame

    bool operator==(const Variables&) const = default;
};

struct Level {
    std::string_view NIVEL;
    std::array<int, 4> factors;  // draw factors of AA, BB, CC, DD
    int reward;
    int penalty;
};

inline constexpr std::array<Level, 2> kLevels{{
    {"1", {4, 5, 6, 4}, 10, 3},
    {"2", {9, 9, 9, 9}, 15, 5},
}};

// The level whose NIVEL is given; an unknown level is a programming error.
const Level& level_of(std::string_view nivel);

// The end-of-game message box, modal: returns when the player dismisses it.
class MessageBox {
  public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& prompt) = 0;
};

// The board, the variables and the collaborators the rules need.
struct Game {
    Game(platform::Random& random, MessageBox& box) : random(random), box(box) {}

    Board board;
    Variables vars;
    platform::Random& random;
    MessageBox& box;
};

// Empties the formula row: every VALOR slot and every SIGNO.
void clear_formula(Board& b);

// Switches the two button rows, NUMERO and OPERADOR, on or off.
void enable_rows(Board& b, bool numbers, bool operators);

}  // namespace kiro::game

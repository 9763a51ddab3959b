// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/formula.h"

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

// Empties the formula row: every VALOR slot and every SIGNO.
void clear_formula(Board& b);

// Switches the two button rows, NUMERO and OPERADOR, on or off.
void enable_rows(Board& b, bool numbers, bool operators);

}  // namespace kiro::game

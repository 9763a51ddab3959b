// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/game_fixture.h"

#include <optional>

#include "game/entry.h"

namespace kiro::game::testing {

namespace {

// Drives a game by text and reads it back as text. clicks() splits a line into tokens and hands
// them to click(), which finds the button and calls its handler; row() renders the formula, and
// the board printer and invariants_hold() use it in their messages. A symbol's place in this
// string is both the OPERADOR index and the value of Operador that row() casts, so its order must
// match both.
constexpr std::string_view kOperatorSymbols = "+-*/";

}  // namespace

// A token with no enabled button records a failure and returns without calling a handler; the
// failure is not fatal, so the test goes on with the board unchanged.
void click(Game& game, std::string_view token) {
    Board& b = game.board;
    if (token == "C") {
        if (!b.LIMPIA.Enabled) {
            ADD_FAILURE() << "LIMPIA is disabled";
            return;
        }
        LIMPIA_Click(game);
        return;
    }
    // The size test comes first because token[0] needs a character to read.
    if (token.size() == 1 && kOperatorSymbols.find(token[0]) != std::string_view::npos) {
        const int index = static_cast<int>(kOperatorSymbols.find(token[0]));
        if (!b.OPERADOR[index].Enabled) {
            ADD_FAILURE() << "OPERADOR(" << index << ") is disabled at " << row(b);
            return;
        }
        OPERADOR_Click(game, index);
        return;
    }
    // The first button with the caption is taken; the numbers of a dealt play differ, so there is
    // no second.
    for (int i = 0; i < 4; ++i) {
        if (b.NUMERO[i].Caption == token) {
            if (!b.NUMERO[i].Enabled) {
                ADD_FAILURE() << "NUMERO(" << i << ") is disabled at " << row(b);
                return;
            }
            NUMERO_Click(game, i);
            return;
        }
    }
    ADD_FAILURE() << "no button for " << token;
}

void clicks(Game& game, std::string_view tokens) {
    while (!tokens.empty()) {
        const auto space = tokens.find(' ');
        const std::string_view token = tokens.substr(0, space);
        if (!token.empty()) {
            click(game, token);
        }
        // Without the npos case, npos + 1 would wrap to 0 and the last token would repeat for
        // ever.
        tokens = space == std::string_view::npos ? std::string_view{} : tokens.substr(space + 1);
    }
}

std::string row(const Board& board) {
    std::string text;
    for (int k = 0; k < 4; ++k) {
        text += board.VALOR[k].empty() ? "_" : board.VALOR[k];
        if (k < 3) {
            text += board.SIGNO[k] ? kOperatorSymbols[static_cast<int>(*board.SIGNO[k])] : '_';
        }
    }
    return text;
}

}  // namespace kiro::game::testing

namespace kiro::game {

void PrintTo(const Board& b, std::ostream* os) {
    const auto on = [](bool enabled) { return enabled ? "on" : "off"; };
    *os << "\n  JUGADA " << b.JUGADA << "  PUNTOS " << b.PUNTOS << "  A BUSCAR " << b.ABUSCAR
        << "\n  formula " << testing::row(b) << "\n  NUMERO";
    for (const Board::Button& numero : b.NUMERO) {
        *os << ' ' << (numero.Enabled ? numero.Caption : "[" + numero.Caption + "]");
    }
    *os << "  OPERADOR";
    for (std::size_t i = 0; i < b.OPERADOR.size(); ++i) {
        const char symbol = testing::kOperatorSymbols[i];
        *os << ' '
            << (b.OPERADOR[i].Enabled ? std::string(1, symbol) : std::string{'[', symbol, ']'});
    }
    *os << "  LIMPIA " << on(b.LIMPIA.Enabled) << "\n  MENSAJE \"" << b.MENSAJE << "\"\n  Timer1 "
        << on(b.Timer1.Enabled) << "  Timer2 " << on(b.Timer2.Enabled) << "  HORA";
    for (std::size_t i = 0; i < b.HORA.size(); ++i) {
        if (b.HORA[i]) {
            *os << ' ' << i;
        }
    }
}

}  // namespace kiro::game

namespace kiro::game::testing {

::testing::AssertionResult invariants_hold(const Game& game) {
    const Board& b = game.board;
    // Even places hold the numbers, odd places the operators, in the order of the row.
    std::array<bool, 7> filled{};
    int numbers = 0;
    for (int k = 0; k < 4; ++k) {
        filled[2 * k] = !b.VALOR[k].empty();
        numbers += filled[2 * k] ? 1 : 0;
        if (k < 3) {
            filled[2 * k + 1] = b.SIGNO[k].has_value();
        }
    }
    int run = 0;
    while (run < 7 && filled[run]) {
        ++run;
    }
    // Anything filled after the first free slot is a gap: "3+_-___" has a run of 2 but place 3 is
    // filled.
    for (int p = run; p < 7; ++p) {
        if (filled[p]) {
            return ::testing::AssertionFailure() << "gap in the formula row " << row(b);
        }
    }
    if (game.vars.CONTADOR != numbers) {
        return ::testing::AssertionFailure() << "CONTADOR " << game.vars.CONTADOR << " with "
                                             << numbers << " numbers in " << row(b);
    }
    const bool playing = b.Timer2.Enabled;
    if (!playing && run != 0) {
        return ::testing::AssertionFailure() << "formula left after the game: " << row(b);
    }
    // An empty formula or one ending with an operator wants a number next.
    const bool wants_number = run % 2 == 0;
    // With a run of 2, "3+_____", the numbers must be on and the operators off; with a run of 1
    // the reverse. With no game on, both must be off.
    for (int i = 0; i < 4; ++i) {
        if (b.NUMERO[i].Enabled != (playing && wants_number) ||
            b.OPERADOR[i].Enabled != (playing && !wants_number)) {
            return ::testing::AssertionFailure()
                   << "buttons do not fit " << row(b) << " (button " << i << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kiro::game::testing

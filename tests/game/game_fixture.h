// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/deal.h"
#include "tests/support/case_names.h"
#include "tests/support/number_locales.h"
#include "tests/support/scripted_random.h"

namespace kiro::game {

// A board in a failed comparison, as the window shows it, a line a row:
// a disabled button's caption in brackets, "_" for a free formula slot.
void PrintTo(const Board& board, std::ostream* os);

}  // namespace kiro::game

namespace kiro::game::testing {

using test_support::Codes;
using test_support::Numbers;
using test_support::script_deal;
using test_support::ScriptedRandom;

// The message box as the window shows it: how often it opened, and the
// latest prompt with a copy of the board as it stood while that box was open.
// Only the latest is kept, so a long walk through many games holds one board.
class RecordingBox final : public MessageBox {
  public:
    const Board* board = nullptr;
    std::size_t shown = 0;
    std::string prompt;
    Board board_shown;

    void show(const std::string& text) override {
        ++shown;
        prompt = text;
        board_shown = *board;
    }
};

// Clicks as the player does, one token at a time, separated by spaces: a
// number clicks the NUMERO button showing it, "+", "-", "*", "/" the OPERADOR
// buttons, "C" the LIMPIA button. A disabled button cannot be clicked.
void click(Game& game, std::string_view token);
void clicks(Game& game, std::string_view tokens);

// The formula row left to right, "_" for a free slot: "3+5____".
std::string row(const Board& board);

// The entry invariants: the filled slots form an unbroken run from the left,
// the enabled buttons offer exactly the kind of entry the next slot needs,
// CONTADOR counts the filled number slots. After a game all are disabled.
::testing::AssertionResult invariants_hold(const Game& game);

template <class Base>
class GameFixture : public Base {
  protected:
    GameFixture() { box.board = &game.board; }

    void script(std::string_view level, Numbers numbers, const std::vector<Codes>& code_passes) {
        script_deal(random, level, numbers, code_passes);
    }
    // A new game whose first play is dealt from the given draws.
    void start(std::string_view level, Numbers numbers, const std::vector<Codes>& code_passes) {
        script(level, numbers, code_passes);
        NUEVO_JUEGO(game, level);
    }
    void play(std::string_view tokens) { clicks(game, tokens); }

    ScriptedRandom random;
    RecordingBox box;
    Game game{random, box};
};

using GameTest = GameFixture<::testing::Test>;
template <class Param>
using GameTestWithParam = GameFixture<::testing::TestWithParam<Param>>;

// A table's rows, each run in every one of the number locales
// (test_support::in_number_locales), with the locale switched around the test.
template <class Row>
class GameTestInLocales : public GameTestWithParam<std::tuple<Row, test_support::NumberLocale>> {
  protected:
    void SetUp() override { locale_.to(std::get<1>(this->GetParam())); }
    const Row& table_row() const { return std::get<0>(this->GetParam()); }

  private:
    test_support::LocaleSwitch locale_;
};

}  // namespace kiro::game::testing

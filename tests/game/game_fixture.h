#pragma once

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/deal.h"
#include "platform/random.h"

namespace kiro::game::testing {

using Numbers = std::array<int, 4>;
using Codes = std::array<int, 3>;

// The message box as the window shows it: each prompt, and a copy of the
// board as it stands while the box is open.
class RecordingBox final : public MessageBox {
  public:
    const Board* board = nullptr;
    std::vector<std::string> prompts;
    std::vector<Board> boards;

    void show(const std::string& prompt) override {
        prompts.push_back(prompt);
        boards.push_back(*board);
    }
};

// The draw factors of AA, BB, CC, DD, as the level table gives them.
Numbers factors_of(std::string_view level);

// Queues the draws of one deal: the four numbers, then one pass per code triple.
void script_deal(platform::ScriptedRandom& random, std::string_view level, Numbers numbers,
                 const std::vector<Codes>& code_passes);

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

// Names a table row in failure messages instead of dumping its bytes. Test
// files bring it into their own namespace with a using-declaration.
template <class Row>
requires requires(const Row& r) {
    std::string_view(r.name);
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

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

    platform::ScriptedRandom random;
    RecordingBox box;
    Game game{random, box};
};

using GameTest = GameFixture<::testing::Test>;
template <class Param>
using GameTestWithParam = GameFixture<::testing::TestWithParam<Param>>;

}  // namespace kiro::game::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/deal.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/levels.h"
#include "game/texts.h"
#include "tests/game/game_fixture.h"
#include "tests/support/player_facts.h"

namespace kiro::game::testing {
namespace {

using test_support::PrintTo;

// Pins down the board at three moments: before any game, right after NUEVO_JUEGO, and when
// NUEVO_JUEGO is given a level it does not know. The main test crosses a table of earlier
// situations with a table of new games: it scripts the deals, replays the earlier clicks, starts
// the new game and hands the result to expect_first_play. Deals come from the fixture's scripted
// random source, so they must be queued before the call that draws them. A separate test compares
// the level table with the promised facts.
TEST_F(GameTest, StartState) {
    const Board& b = game.board;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.NUMERO[i].Caption, "0");
        EXPECT_FALSE(b.NUMERO[i].Enabled);
        EXPECT_FALSE(b.OPERADOR[i].Enabled);
    }
    EXPECT_EQ(row(b), "_______");
    EXPECT_EQ(b.ABUSCAR, "0");
    EXPECT_EQ(b.JUGADA, "000");
    EXPECT_EQ(b.PUNTOS, "00000");
    EXPECT_EQ(b.MENSAJE, "");
    EXPECT_FALSE(b.LIMPIA.Enabled);
    EXPECT_TRUE(b.Timer1.Enabled);
    EXPECT_FALSE(b.Timer2.Enabled);
    // Unset variables read as 0 and "".
    EXPECT_EQ(game.vars, Variables{});
    EXPECT_EQ(game.vars.NIVEL, "");
    EXPECT_EQ(game.vars.XJUGADAS, 0);
}

// The board of the first play right after NUEVO_JUEGO.
void expect_first_play(const Game& game, std::string_view level, Numbers numbers,
                       const char* target) {
    const Board& b = game.board;
    EXPECT_EQ(game.vars.NIVEL, level);
    EXPECT_EQ(b.JUGADA, "1");
    EXPECT_EQ(b.PUNTOS, "0");
    EXPECT_EQ(b.MENSAJE, "");
    EXPECT_EQ(b.ABUSCAR, target);
    EXPECT_EQ(row(b), "_______");
    EXPECT_TRUE(b.LIMPIA.Enabled);  // although the formula is empty
    EXPECT_FALSE(b.Timer1.Enabled);
    EXPECT_TRUE(b.Timer2.Enabled);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.NUMERO[i].Caption, std::to_string(numbers[i]));
        EXPECT_TRUE(b.NUMERO[i].Enabled);
        EXPECT_FALSE(b.OPERADOR[i].Enabled);
    }
    EXPECT_EQ(game.vars.XJUGADAS, 1);
    EXPECT_EQ(game.vars.XPUNTOS, 0);
    EXPECT_EQ(game.vars.CONTADOR, 0);
    EXPECT_TRUE(invariants_hold(game));
}

struct Deal {
    Numbers numbers;
    // One code per operator. In the tables here 1 goes with +, 2 with - and 3 with *, so {3, 2, 2}
    // on 3, 5, 2, 4 gives the target 3 * 5 - 2 - 4 = 9.
    Codes codes;
};

// Where the player stands when choosing a new game: the level, the deals of
// the plays so far and the clicks made in them.
struct Prior {
    const char* name;
    const char* level;  // nullptr: no game yet
    std::vector<Deal> deals;
    std::string clicks;
};

const Deal kRight = {{3, 5, 2, 4}, {3, 2, 2}};  // target 9: 3 * 5 - 2 - 4
const Deal kNext = {{1, 2, 3, 4}, {1, 1, 1}};   // target 10

// Every play of a game right, to its end.
Prior after_game_over() {
    Prior prior{"AfterGameOver", "1", {}, ""};
    // One deal per play: NUEVO_JUEGO draws the first and each verdict short of the last draws the
    // next, so the finished game leaves no draw behind.
    for (int play = 0; play < test_support::kPlaysPerGame; ++play) {
        prior.deals.push_back(kRight);
        // The trailing space keeps the closing 4 apart from the 3 that opens the next play.
        prior.clicks += "3 * 5 - 2 - 4 ";
    }
    return prior;
}

const Prior kPriors[] = {
    {"Idle", nullptr, {}, ""},
    {"RightAfterANumber", "1", {kRight, kNext}, "3 * 5 - 2 - 4 1"},
    {"RightAfterAnOperator", "1", {kRight, kNext}, "3 * 5 - 2 - 4 1 +"},
    {"AfterAVerdict", "1", {kRight, kNext}, "3 * 5 - 2 - 4"},
    {"AfterAnErase", "1", {kRight, kNext}, "3 * 5 - 2 - 4 1 + C"},
    {"DuringAnAdvancedGame", "2", {kRight, kNext}, "3 * 5 - 2 - 4 1 + 2"},
    after_game_over(),
};

struct NewGame {
    const char* name;
    const char* level;
    Deal deal;
    const char* target;
};

// The targets follow from the deals: 4 + 5 + 6 + 1 = 16 and 9 * 8 * 7 * 6 = 3024.
const NewGame kNewGames[] = {
    {"Novice", "1", {{4, 5, 6, 1}, {1, 1, 1}}, "16"},
    {"Advanced", "2", {{9, 8, 7, 6}, {3, 3, 3}}, "3024"},
};

class NuevoJuego : public GameTestWithParam<std::tuple<Prior, NewGame>> {};

TEST_P(NuevoJuego, LeadsToTheFirstPlayOfTheChosenLevel) {
    const auto& [prior, next] = GetParam();
    if (prior.level != nullptr) {
        for (const Deal& d : prior.deals) {
            script(prior.level, d.numbers, {d.codes});
        }
        NUEVO_JUEGO(game, prior.level);
        play(prior.clicks);
        // A leftover draw would be served to the new game and spoil its numbers, so the test stops
        // here instead of going on.
        ASSERT_EQ(random.remaining(), 0u);
    }
    // What a new game leaves alone.
    game.vars.TEXTO = "marquee";
    game.vars.HORA_NUM = 5;
    game.board.HORA[5] = true;
    // These two are recorded, not set, because the earlier clicks decide them: erasing the + in
    // AfterAnErase, for one, leaves NUM_FLAG true.
    const bool num_flag = game.vars.NUM_FLAG;
    const double total = game.vars.TOTAL;

    start(next.level, next.deal.numbers, {next.deal.codes});

    expect_first_play(game, next.level, next.deal.numbers, next.target);
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(game.vars.TEXTO, "marquee");
    EXPECT_EQ(game.vars.HORA_NUM, 5);
    EXPECT_TRUE(game.board.HORA[5]);
    EXPECT_EQ(game.vars.NUM_FLAG, num_flag);
    EXPECT_EQ(game.vars.TOTAL, total);
}

INSTANTIATE_TEST_SUITE_P(EveryState, NuevoJuego,
                         ::testing::Combine(::testing::ValuesIn(kPriors),
                                            ::testing::ValuesIn(kNewGames)),
                         [](const auto& info) {
                             // Gives names such as Idle_ToNovice; GoogleTest wants them unique and
                             // made of letters, digits and underscores.
                             return std::string(std::get<0>(info.param).name) + "_To" +
                                    std::get<1>(info.param).name;
                         });

// The level table is what the player is promised, row for row: the range of
// each number and the points of a right and a wrong formula.
TEST(Levels, AreThePromisedOnes) {
    // Stops on a size mismatch, since the loop runs to kLevels.size() while indexing kLevelFacts.
    ASSERT_EQ(kLevels.size(), test_support::kLevelFacts.size());
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        const test_support::LevelFacts& promised = test_support::kLevelFacts[i];
        const Level& level = level_of(promised.nivel);
        EXPECT_EQ(level.factors, promised.factors) << promised.nivel;
        EXPECT_EQ(level.reward, promised.right) << promised.nivel;
        EXPECT_EQ(level.penalty, promised.wrong) << promised.nivel;
    }
}

TEST_F(GameTest, UnknownLevelIsRefusedBeforeAnythingChanges) {
    // The level after the table's last.
    EXPECT_THROW(NUEVO_JUEGO(game, std::to_string(kLevels.size() + 1)), std::invalid_argument);
    // Still equal to a fresh board, so the throw came before any caption, button or timer was
    // touched.
    EXPECT_EQ(game.board, Board{});
}

}  // namespace
}  // namespace kiro::game::testing

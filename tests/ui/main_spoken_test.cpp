// SPDX-License-Identifier: GPL-3.0-or-later
// What a player who cannot see the board hears after each action, worked out
// from the board that the rules leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/deal.h"
#include "game/entry.h"
#include "tests/support/case_names.h"
#include "tests/support/player_facts.h"
#include "tests/support/scripted_random.h"
#include "ui/main/spoken.h"

namespace kiro::ui {
namespace {

using test_support::PrintTo;

// Records the board as the end-of-game box finds it.
class BoxBoard final : public game::MessageBox {
  public:
    const game::Board* board = nullptr;
    std::string heard;
    void show(const std::string&) override { heard = spoken::verdict(*board); }
};

struct Play {
    test_support::ScriptedRandom random;
    BoxBoard box;
    game::Game game{random, box};

    Play() { box.board = &game.board; }

    // Starts a novice game: 3, 1, 5, 2 towards 11, then 4, 2, 6, 1 towards 14.
    void start(int plays = 2) {
        for (int p = 0; p < plays; ++p) {
            p % 2 == 0 ? test_support::script_deal(random, "1", {3, 1, 5, 2}, {{1, 1, 1}})
                       : test_support::script_deal(random, "1", {4, 2, 6, 1}, {{3, 1, 4}});
        }
        game::NUEVO_JUEGO(game, "1");
    }

    // One action as the window runs it, and what it says after it: "n2" the
    // third number, "o1" subtraction, "C" CLEAR.
    std::string act(const std::string& action) {
        const int index = action.size() > 1 ? action[1] - '0' : 0;
        switch (action[0]) {
            case 'n':
                game::NUMERO_Click(game, index);
                return spoken::after_number(game.board);
            case 'o':
                game::OPERADOR_Click(game, index);
                return spoken::after_operator(game.board);
            default: {
                const game::Board before = game.board;
                game::LIMPIA_Click(game);
                return spoken::after_clear(before, game.board);
            }
        }
    }

    std::string act_all(const std::vector<std::string>& actions) {
        std::string last;
        for (const std::string& a : actions) {
            last = act(a);
        }
        return last;
    }
};

constexpr char kNextDeal[] = "JUGADA 2. A BUSCAR 14. NUMEROS 4, 2, 6 Y 1";

TEST(Spoken, TheDealAsAGameStarts) {
    Play play;
    play.start();
    EXPECT_EQ(spoken::deal(play.game.board), "JUGADA 1. A BUSCAR 11. NUMEROS 3, 1, 5 Y 2");
}

struct Case {
    const char* name;
    std::vector<std::string> actions;
    std::string heard;  // after the last action
};

class SpokenAfter : public ::testing::TestWithParam<Case> {};

TEST_P(SpokenAfter, TheLastAction) {
    Play play;
    play.start();
    EXPECT_EQ(play.act_all(GetParam().actions), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SpokenAfter,
    ::testing::Values(
        Case{"FirstNumber", {"n0"}, "3"}, Case{"AnOperator", {"n0", "o0"}, "3 +"},
        Case{"SecondNumber", {"n0", "o0", "n1"}, "3 + 1"},
        Case{"EveryOperatorAsTheMessageWritesIt",
             {"n0", "o3", "n1", "o2", "n2", "o1"},
             "3 / 1 * 5 -"},
        Case{"ClearANumber", {"n0", "o0", "n1", "C"}, "BORRADO 1, QUEDA 3 +"},
        Case{"ClearAnOperator", {"n0", "o2", "C"}, "BORRADO *, QUEDA 3"},
        Case{"ClearTheOnlyNumber", {"n0", "C"}, "BORRADO 3, FORMULA VACIA"},
        Case{"NothingToErase", {"C"}, "NO HAY NADA QUE BORRAR !"},
        Case{"NothingLeftToErase", {"n0", "C", "C"}, "NO HAY NADA QUE BORRAR !"},
        Case{"EnteredAgainAfterAClear", {"n0", "o0", "C", "o1", "n3"}, "3 - 2"},
        Case{"RightThenTheNextDeal",
             {"n0", "o0", "n1", "o0", "n2", "o0", "n3"},
             std::string("OK ... BUENA RESPUESTA ! PUNTAJE 10. ") + kNextDeal},
        Case{"WrongThenTheNextDeal",
             {"n0", "o1", "n1", "o0", "n2", "o0", "n3"},
             std::string("3 - 1 + 5 + 2 = 9 ... TU ESTABAS BUSCANDO 11. PUNTAJE -3. ") + kNextDeal},
        Case{"InvalidThenTheNextDeal",
             {"n0", "o0", "n0", "o0", "n1", "o0", "n2"},
             std::string("JUGADA INVALIDA ... HA REPETIDO UNO DE LOS NUMEROS ! PUNTAJE -3. ") +
                 kNextDeal}),
    test_support::CaseName());

// The last verdict is said as the box opens, on the board it reports; the
// click that ends the game adds nothing after the box.
TEST(Spoken, TheLastVerdictBeforeTheEndOfGameBox) {
    Play play;
    const int plays = test_support::kPlaysPerGame;
    play.start(plays);
    const std::vector<std::string> right{"n0", "o0", "n1", "o0", "n2", "o0", "n3"};
    const std::vector<std::string> right_second{"n0", "o2", "n1", "o0", "n2", "o3", "n3"};
    for (int p = 0; p < plays - 1; ++p) {
        play.act_all(p % 2 == 0 ? right : right_second);
    }
    EXPECT_EQ(play.box.heard, "");
    EXPECT_EQ(play.act_all((plays - 1) % 2 == 0 ? right : right_second), "");
    EXPECT_EQ(play.box.heard, "OK ... BUENA RESPUESTA ! PUNTAJE " +
                                  std::to_string(plays * test_support::kLevelFacts[0].right));
}

}  // namespace
}  // namespace kiro::ui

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
        Case{"FirstNumber", {"n0"}, "3"}, Case{"AnOperator", {"n0", "o0"}, "3 MAS"},
        Case{"SecondNumber", {"n0", "o0", "n1"}, "3 MAS 1"},
        Case{"EveryOperatorAsAWord", {"n0", "o3", "n1", "o2", "n2", "o1"}, "3 ENTRE 1 POR 5 MENOS"},
        Case{"ClearANumber", {"n0", "o0", "n1", "C"}, "BORRADO 1, QUEDA 3 MAS"},
        Case{"ClearAnOperator", {"n0", "o2", "C"}, "BORRADO POR, QUEDA 3"},
        Case{"ClearTheOnlyNumber", {"n0", "C"}, "BORRADO 3, FORMULA VACIA"},
        Case{"NothingToErase", {"C"}, "NO HAY NADA QUE BORRAR !"},
        Case{"NothingLeftToErase", {"n0", "C", "C"}, "NO HAY NADA QUE BORRAR !"},
        Case{"EnteredAgainAfterAClear", {"n0", "o0", "C", "o1", "n3"}, "3 MENOS 2"},
        Case{"RightThenTheNextDeal",
             {"n0", "o0", "n1", "o0", "n2", "o0", "n3"},
             std::string("OK ... BUENA RESPUESTA ! PUNTAJE 10. ") + kNextDeal},
        Case{"WrongThenTheNextDeal",
             {"n0", "o1", "n1", "o0", "n2", "o0", "n3"},
             std::string(
                 "3 MENOS 1 MAS 5 MAS 2 ES 9 ... TU ESTABAS BUSCANDO 11. PUNTAJE MENOS 3. ") +
                 kNextDeal},
        Case{"InvalidThenTheNextDeal",
             {"n0", "o0", "n0", "o0", "n1", "o0", "n2"},
             std::string("JUGADA INVALIDA ... HA REPETIDO UNO DE LOS NUMEROS ! PUNTAJE MENOS 3. ") +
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

// What the screen shows, as it is said.
TEST(Spoken, WordsForSymbols) {
    const struct {
        const char* shown;
        const char* said;
    } cases[] = {
        {"1 + 4 - 6 / 2 = -.5 ... TU ESTABAS BUSCANDO 3",
         "1 MAS 4 MENOS 6 ENTRE 2 ES MENOS 0.5 ... TU ESTABAS BUSCANDO 3"},
        {"9 * 8 = 72", "9 POR 8 ES 72"},
        {"-2", "MENOS 2"},
        {".25", "0.25"},
        {"2.333333333333333", "2.333333333333333"},
        {"-12.5", "MENOS 12.5"},
        {"OK ... BUENA RESPUESTA !", "OK ... BUENA RESPUESTA !"},
        {"NO HAY NADA QUE BORRAR !", "NO HAY NADA QUE BORRAR !"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spoken::words(c.shown), c.said) << c.shown;
    }
}

// Asked for, where the game stands: the play, the target, the numbers still
// to use, the formula and the score; between games how to start, after the
// last game's score.
TEST(Spoken, TheStateOnRequest) {
    const std::string plays = std::to_string(test_support::kPlaysPerGame);
    Play play;
    EXPECT_EQ(spoken::state(play.game.board, ""), test_support::kHowToStart);
    play.start();
    EXPECT_EQ(
        spoken::state(play.game.board, ""),
        "JUGADA 1 DE " + plays + ". A BUSCAR 11. QUEDAN 3, 1, 5 Y 2. FORMULA VACIA. PUNTAJE 0.");
    play.act_all({"n2", "o0", "n0", "o2"});
    EXPECT_EQ(
        spoken::state(play.game.board, ""),
        "JUGADA 1 DE " + plays + ". A BUSCAR 11. QUEDAN 1 Y 2. FORMULA 5 MAS 3 POR. PUNTAJE 0.");
    play.act_all({"n1", "o1"});
    EXPECT_EQ(
        spoken::state(play.game.board, ""),
        "JUGADA 1 DE " + plays + ". A BUSCAR 11. QUEDA 2. FORMULA 5 MAS 3 POR 1 MENOS. PUNTAJE 0.");
    // A number used twice is still dealt once.
    play.act_all({"C", "C", "C", "o0", "n0"});
    EXPECT_EQ(
        spoken::state(play.game.board, ""),
        "JUGADA 1 DE " + plays + ". A BUSCAR 11. QUEDAN 1 Y 2. FORMULA 5 MAS 3 MAS 3. PUNTAJE 0.");
    play.act_all({"o1", "n1"});  // 5 + 3 + 3 - 1: invalid
    EXPECT_EQ(spoken::state(play.game.board, "-2"),
              "JUGADA 2 DE " + plays +
                  ". A BUSCAR 14. QUEDAN 4, 2, 6 Y 1. FORMULA VACIA. PUNTAJE MENOS 3.");

    game::Board idle;
    EXPECT_EQ(spoken::state(idle, "-2"),
              "ULTIMO PUNTAJE MENOS 2. " + std::string(test_support::kHowToStart));
    EXPECT_EQ(spoken::state(idle, "35"),
              "ULTIMO PUNTAJE 35. " + std::string(test_support::kHowToStart));
}

// Why a key that the board does not take is refused.
TEST(Spoken, RefusedKeys) {
    Play play;
    const std::string start(test_support::kHowToStart);
    EXPECT_EQ(spoken::refused_number(play.game.board, "3"), start);
    EXPECT_EQ(spoken::refused_operator(play.game.board), start);
    EXPECT_EQ(spoken::refused_clear(play.game.board), start);
    play.start();  // 3, 1, 5, 2
    EXPECT_EQ(spoken::refused_operator(play.game.board), "FALTA UN NUMERO");
    EXPECT_EQ(spoken::refused_number(play.game.board, "9"), "9 NO ESTA EN LA JUGADA");
    play.act("n0");
    EXPECT_EQ(spoken::refused_number(play.game.board, "1"), "FALTA UN OPERADOR");
    EXPECT_EQ(spoken::refused_number(play.game.board, "0"), "0 NO ESTA EN LA JUGADA");
    play.act("o0");
    EXPECT_EQ(spoken::refused_operator(play.game.board), "FALTA UN NUMERO");
}

}  // namespace
}  // namespace kiro::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/entry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/texts.h"
#include "tests/game/game_fixture.h"
#include "tests/support/player_facts.h"

namespace kiro::game::testing {
namespace {

using test_support::PrintTo;

// One click and what the board shows after it.
struct Step {
    const char* token;
    const char* row;
    // Numbers placed so far; back to 0 once the fourth is judged.
    int contador;
    // Moves from "1" to "2" in the step that places the fourth number.
    const char* jugada;
    std::string_view mensaje;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

constexpr std::string_view kNone = "";
// Formulas run strictly left to right: 3 + 5 = 8, 8 * 2 = 16, 16 - 4 = 12. With the usual
// precedence the same formula would give 9, the target, so this case tells the two readings apart.
constexpr std::string_view kWrong = "3 + 5 * 2 - 4 = 12 ... TU ESTABAS BUSCANDO 9";

// The play offers 3, 5, 2, 4 with the target 9.
const Sequence kSequences[] = {
    {"EraseOnEmptyFormula",
     {
         {"C", "_______", 0, "1", texts::kNadaQueBorrar},
         {"C", "_______", 0, "1", texts::kNadaQueBorrar},
         {"3", "3______", 1, "1", kNone},
     }},
    {"EraseNumberThenOperator",
     {
         {"3", "3______", 1, "1", kNone},
         {"+", "3+_____", 1, "1", kNone},
         {"5", "3+5____", 2, "1", kNone},
         {"C", "3+_____", 1, "1", kNone},
         {"C", "3______", 1, "1", kNone},
         {"+", "3+_____", 1, "1", kNone},
         {"5", "3+5____", 2, "1", kNone},
         {"*", "3+5*___", 2, "1", kNone},
         {"2", "3+5*2__", 3, "1", kNone},
         {"-", "3+5*2-_", 3, "1", kNone},
         {"4", "_______", 0, "2", kWrong},
     }},
    {"EraseEverythingAndMore",
     {
         {"3", "3______", 1, "1", kNone},
         {"+", "3+_____", 1, "1", kNone},
         {"5", "3+5____", 2, "1", kNone},
         {"*", "3+5*___", 2, "1", kNone},
         {"2", "3+5*2__", 3, "1", kNone},
         {"-", "3+5*2-_", 3, "1", kNone},
         {"C", "3+5*2__", 3, "1", kNone},
         {"C", "3+5*___", 2, "1", kNone},
         {"C", "3+5____", 2, "1", kNone},
         {"C", "3+_____", 1, "1", kNone},
         {"C", "3______", 1, "1", kNone},
         {"C", "_______", 0, "1", kNone},
         {"C", "_______", 0, "1", texts::kNadaQueBorrar},
         {"3", "3______", 1, "1", kNone},
         {"*", "3*_____", 1, "1", kNone},
         {"5", "3*5____", 2, "1", kNone},
         {"-", "3*5-___", 2, "1", kNone},
         {"2", "3*5-2__", 3, "1", kNone},
         {"-", "3*5-2-_", 3, "1", kNone},
         {"4", "_______", 0, "2", texts::kBuenaRespuesta},
     }},
    {"SameNumberTwice",
     {
         {"3", "3______", 1, "1", kNone},
         {"+", "3+_____", 1, "1", kNone},
         {"3", "3+3____", 2, "1", kNone},
         {"*", "3+3*___", 2, "1", kNone},
         {"2", "3+3*2__", 3, "1", kNone},
         {"-", "3+3*2-_", 3, "1", kNone},
         {"4", "_______", 0, "2", texts::kJugadaInvalida},
     }},
    {"NumberClearsTheNothingToEraseMessage",
     {
         {"C", "_______", 0, "1", texts::kNadaQueBorrar},
         {"5", "5______", 1, "1", kNone},
         {"/", "5/_____", 1, "1", kNone},
         {"C", "5______", 1, "1", kNone},
         {"C", "_______", 0, "1", kNone},
         {"C", "_______", 0, "1", texts::kNadaQueBorrar},
         {"4", "4______", 1, "1", kNone},
     }},
};

class Entry : public GameTestWithParam<Sequence> {};

// Replays one table row click by click. After the fourth number the play is judged and the next
// one dealt in the same click, so the formula is empty again and jugada has moved on when the step
// is compared.
TEST_P(Entry, EachClickKeepsTheInvariants) {
    start("1", {3, 5, 2, 4}, {{3, 2, 2}});
    script("1", {1, 2, 3, 4}, {{1, 1, 1}});  // the next play, if one is judged
    ASSERT_TRUE(invariants_hold(game));
    for (const Step& s : GetParam().steps) {
        SCOPED_TRACE(std::string("after ") + s.token + " -> " + s.row);
        // click() records a failure when the button is disabled, so each step also shows that the
        // button was on offer.
        click(game, s.token);
        EXPECT_EQ(row(game.board), s.row);
        EXPECT_EQ(game.vars.CONTADOR, s.contador);
        EXPECT_EQ(game.board.JUGADA, s.jugada);
        EXPECT_EQ(game.board.MENSAJE, s.mensaje);
        EXPECT_TRUE(invariants_hold(game));
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, Entry, ::testing::ValuesIn(kSequences),
                         test_support::CaseName{});

TEST_F(GameTest, EraseSetsNumFlagFromWhatItRemoved) {
    start("1", {3, 5, 2, 4}, {{3, 2, 2}});
    script("1", {1, 2, 3, 4}, {{1, 1, 1}});
    play("3 + 5");
    // After 3 + 5 the erases take away 5, + and 3 in turn; the flag is true just for the operator.
    const bool removed_operator[] = {false, true, false};
    for (bool flag : removed_operator) {
        LIMPIA_Click(game);
        EXPECT_EQ(game.vars.NUM_FLAG, flag);
    }
    play("3 + C");
    EXPECT_TRUE(game.vars.NUM_FLAG);
    // Goes on from the 3 left in the row, so the judged formula is 3 + 5 * 2 - 4.
    play("+ 5 * 2 - 4");
    ASSERT_EQ(game.board.JUGADA, "2");
    // Nothing to erase: the flag and the buttons stay as they were.
    LIMPIA_Click(game);
    EXPECT_EQ(game.board.MENSAJE, texts::kNadaQueBorrar);
    // Still the value from the erased +: neither finishing the play nor the erase on an empty
    // formula has reset it.
    EXPECT_TRUE(game.vars.NUM_FLAG);
    EXPECT_EQ(game.vars.CONTADOR, 0);
    EXPECT_TRUE(invariants_hold(game));
}

TEST_F(GameTest, OnlyANumberClearsTheMessageLine) {
    start("1", {3, 5, 2, 4}, {{3, 2, 2}});
    play("3");
    // Marker text planted by hand, so that a write or a clear by a later click shows up.
    game.board.MENSAJE = "kept";
    play("+");
    EXPECT_EQ(game.board.MENSAJE, "kept");
    play("C");
    EXPECT_EQ(game.board.MENSAJE, "kept");
    // Takes the 3 and empties the formula. Something was still removed, so kNadaQueBorrar does not
    // appear; that takes one more C.
    play("C");
    EXPECT_EQ(game.board.MENSAJE, "kept");
    play("5");
    EXPECT_EQ(game.board.MENSAJE, "");
}

// A board that offers numbers and operators at once (no play starts so any
// more, but the handlers still place each entry in the first free slot of
// its kind): an operator may come first, and a fourth one is dropped.
TEST_F(GameTest, OperatorFirstFillsTheFirstFreeSlotOfItsKind) {
    // The codes are all +, so the target is 2 + 5 + 7 + 9 = 23.
    start("2", {2, 5, 7, 9}, {{1, 1, 1}});
    script("2", {1, 2, 3, 4}, {{1, 1, 1}});
    // A fresh play has the operators disabled and click() refuses a disabled button, so they are
    // switched on by hand.
    for (auto& op : game.board.OPERADOR) {
        op.Enabled = true;
    }
    const struct {
        const char* token;
        const char* row;
    } steps[] = {
        {"+", "_+_____"}, {"2", "2+_____"}, {"-", "2+_-___"}, {"5", "2+5-___"},
        {"*", "2+5-_*_"}, {"7", "2+5-7*_"}, {"/", "2+5-7*_"},
    };
    for (const auto& s : steps) {
        click(game, s.token);
        EXPECT_EQ(row(game.board), s.row) << "after " << s.token;
    }
    EXPECT_EQ(game.vars.CONTADOR, 3);
    // Fills the last number slot and has the play judged: 2 + 5 = 7, 7 - 7 = 0, 0 * 9 = 0 against
    // the target 23.
    click(game, "9");
    EXPECT_EQ(game.board.MENSAJE, "2 + 5 - 7 * 9 = 0 ... TU ESTABAS BUSCANDO 23");
    EXPECT_EQ(game.board.JUGADA, "2");
}

// Random players: every click an enabled button, over many whole games at
// both levels. The invariants hold after each click, and a play is judged
// exactly when its fourth number is placed.
TEST(EntryRandomWalk, InvariantsHoldAndPlaysAreJudgedAtTheFourthNumber) {
    test_support::SeededRandom deals(2024);
    RecordingBox box;
    Game game{deals, box};
    // show() copies the board through this pointer, so it must be set before a game can end.
    box.board = &game.board;
    std::mt19937 player(99);
    int games = 0;
    int clicks = 0;
    while (games < 200) {
        // Timer2 runs just while a game is on, so it tells when the next one must be started; the
        // level alternates by the parity of the games finished.
        if (!game.board.Timer2.Enabled) {
            NUEVO_JUEGO(game, games % 2 == 0 ? "1" : "2");
            ASSERT_TRUE(invariants_hold(game));
        }
        const Board before = game.board;
        const std::int16_t play = game.vars.XJUGADAS;
        std::vector<int> choices;  // 0..3 numbers, 4..7 operators, 8 LIMPIA
        for (int i = 0; i < 4; ++i) {
            if (before.NUMERO[i].Enabled) {
                choices.push_back(i);
            }
            if (before.OPERADOR[i].Enabled) {
                choices.push_back(4 + i);
            }
        }
        if (before.LIMPIA.Enabled) {
            choices.push_back(8);
        }
        // Also guards the remainder below from dividing by zero.
        ASSERT_FALSE(choices.empty());
        const int choice = choices[player() % choices.size()];
        if (choice < 4) {
            NUMERO_Click(game, choice);
        } else if (choice < 8) {
            OPERADOR_Click(game, choice - 4);
        } else {
            LIMPIA_Click(game);
        }
        ++clicks;
        ASSERT_TRUE(invariants_hold(game)) << "click " << clicks;
        // Slots fill from the left, so a filled third number slot means this number takes the
        // fourth.
        const bool fourth_number = choice < 4 && !before.VALOR[2].empty();
        ASSERT_EQ(game.vars.XJUGADAS != play, fourth_number) << "click " << clicks;
        if (fourth_number) {
            // The counter moves on even when the verdict ends the game.
            ASSERT_EQ(game.vars.XJUGADAS, play + 1);
            ASSERT_FALSE(game.board.MENSAJE.empty());
            if (play == test_support::kPlaysPerGame) {
                ++games;
                ASSERT_EQ(box.shown, static_cast<std::size_t>(games));
            }
        }
    }
    // A play takes at least seven clicks, four numbers and three operators, so erases must push
    // the total past this floor.
    EXPECT_GT(clicks, 200 * test_support::kPlaysPerGame * 7);
}

}  // namespace
}  // namespace kiro::game::testing

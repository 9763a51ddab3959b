// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/entry.h"
#include "game/formula.h"
#include "game/texts.h"
#include "platform/numbers.h"
#include "tests/game/game_fixture.h"
#include "tests/support/number_locales.h"

namespace kiro::game::testing {
namespace {

using test_support::PrintTo;

// Plays formulas through the real click handlers and checks how they are judged. The table test
// sets a target, clicks one formula, and compares the message, the points and the value with its
// row; the click on the fourth number judges the play and deals the next one, so that deal has to
// be scripted beforehand. The second test enters every arrangement of four numbers and three
// operators and checks that the verdicts agree with the solver.
struct JudgeCase {
    const char* name;
    const char* level;
    Numbers numbers;
    float target;
    const char* clicks;
    std::string_view mensaje;
    int points;
    double total;  // the value the judge works out; unused for an invalid formula
};

constexpr std::string_view kRight = texts::kBuenaRespuesta;
constexpr std::string_view kInvalid = texts::kJugadaInvalida;

// The rows with a repeated number cover all six pairs of positions. In the last row 3 + 3 + 3 + 3
// does equal the target 12, which shows that the repeat is what decides, not the value.
const JudgeCase kJudged[] = {
    {"RightNovice", "1", {3, 5, 2, 4}, 9, "3 * 5 - 2 - 4", kRight, 10, 9},
    {"RightAdvanced", "2", {3, 5, 2, 4}, 9, "3 * 5 - 2 - 4", kRight, 15, 9},
    {"WrongNovice",
     "1",
     {3, 5, 2, 4},
     9,
     "3 + 5 * 2 - 4",
     "3 + 5 * 2 - 4 = 12 ... TU ESTABAS BUSCANDO 9",
     -3,
     12},
    {"WrongAdvanced",
     "2",
     {3, 5, 2, 4},
     9,
     "3 + 5 * 2 - 4",
     "3 + 5 * 2 - 4 = 12 ... TU ESTABAS BUSCANDO 9",
     -5,
     12},
    {"NegativeFraction",
     "1",
     {1, 4, 2, 3},
     6,
     "1 / 4 + 2 - 3",
     "1 / 4 + 2 - 3 = -.75 ... TU ESTABAS BUSCANDO 6",
     -3,
     -0.75},
    {"NoPrecedence",
     "1",
     {2, 3, 4, 1},
     13,
     "2 + 3 * 4 - 1",
     "2 + 3 * 4 - 1 = 19 ... TU ESTABAS BUSCANDO 13",
     -3,
     19},
    {"FractionCarriesThrough", "1", {3, 2, 4, 1}, 7, "3 / 2 * 4 + 1", kRight, 10, 7},
    {"FractionalValue",
     "1",
     {3, 2, 4, 1},
     9,
     "3 / 2 + 4 - 1",
     "3 / 2 + 4 - 1 = 4.5 ... TU ESTABAS BUSCANDO 9",
     -3,
     4.5},
    {"NegativeValue",
     "1",
     {1, 4, 3, 2},
     10,
     "1 - 4 - 3 + 2",
     "1 - 4 - 3 + 2 = -4 ... TU ESTABAS BUSCANDO 10",
     -3,
     -4},
    {"SinglePrecisionCompare", "2", {2, 6, 7, 3}, 7, "2 / 6 * 7 * 3", kRight, 15, 2.0 / 6 * 7 * 3},
    {"SinglePrecisionValueShown",
     "2",
     {2, 6, 7, 3},
     18,
     "2 / 6 * 7 * 3",
     "2 / 6 * 7 * 3 = 7 ... TU ESTABAS BUSCANDO 18",
     -5,
     2.0 / 6 * 7 * 3},
    {"SmallestValue",
     "2",
     {1, 9, 8, 7},
     3,
     "1 / 9 / 8 / 7",
     "1 / 9 / 8 / 7 = .00198412698412698 ... TU ESTABAS BUSCANDO 3",
     -5,
     1.0 / 9 / 8 / 7},
    {"FifteenDigits",
     "2",
     {1, 2, 3, 6},
     4,
     "1 - 2 + 3 / 6",
     "1 - 2 + 3 / 6 = .333333333333333 ... TU ESTABAS BUSCANDO 4",
     -5,
     (1.0 - 2 + 3) / 6},
    {"TargetZero",
     "1",
     {1, 2, 3, 4},
     0,
     "4 - 3 - 2 * 1",
     "4 - 3 - 2 * 1 = -1 ... TU ESTABAS BUSCANDO 0",
     -3,
     -1},
    {"RepeatedApart", "1", {1, 5, 2, 3}, 9, "5 + 2 * 3 - 5", kInvalid, -3, 0},
    {"RepeatedFirstSecond", "1", {3, 5, 2, 4}, 9, "3 + 3 * 2 - 4", kInvalid, -3, 0},
    {"RepeatedFirstThird", "1", {3, 5, 2, 4}, 9, "3 + 5 * 3 - 4", kInvalid, -3, 0},
    {"RepeatedFirstFourth", "2", {3, 5, 2, 4}, 9, "3 + 5 * 2 - 3", kInvalid, -5, 0},
    {"RepeatedSecondThird", "1", {3, 5, 2, 4}, 9, "3 + 5 * 5 - 4", kInvalid, -3, 0},
    {"RepeatedSecondFourth", "1", {3, 5, 2, 4}, 9, "3 + 5 * 2 - 5", kInvalid, -3, 0},
    {"RepeatedThirdFourth", "1", {3, 5, 2, 4}, 9, "3 + 5 * 2 - 2", kInvalid, -3, 0},
    {"RepeatedThatWouldBeRight", "1", {3, 5, 2, 4}, 12, "3 + 3 + 3 + 3", kInvalid, -3, 0},
};

// Every formula judged in every locale: the message's numbers never change.
class Judging : public GameTestInLocales<JudgeCase> {};

TEST_P(Judging, VerdictScoreAndTheNextPlay) {
    const JudgeCase& c = table_row();
    start(c.level, c.numbers, {{1, 1, 1}});
    // The codes deal 3 + 5 + 2 + 4 = 14 for most rows, so the target is overwritten once the play
    // has been dealt and before anything is clicked.
    game.vars.VAN = c.target;  // the verdict, not the deal, is under test
    // A marker that no row has as its value. If it is still there after the verdict, the judge did
    // not store a value.
    game.vars.TOTAL = 123;
    // This has to come before the clicks, because the fourth number takes these draws for the
    // second play.
    script(c.level, {4, 3, 2, 1}, {{1, 1, 1}});

    play(c.clicks);

    const Board& b = game.board;
    const bool invalid = c.mensaje == kInvalid;
    EXPECT_EQ(b.MENSAJE, c.mensaje);
    EXPECT_EQ(game.vars.XPUNTOS, c.points);
    EXPECT_EQ(b.PUNTOS, std::to_string(c.points));
    // The value is compared in double, so 2 / 6 * 7 * 3 must stay just under 7 here even though
    // the verdict treats it as 7.
    EXPECT_EQ(game.vars.TOTAL, invalid ? 123 : c.total);  // no value for an invalid one
    // The play is closed and the next one dealt within the same click.
    EXPECT_EQ(game.vars.XJUGADAS, 2);
    EXPECT_EQ(b.JUGADA, "2");
    EXPECT_EQ(b.NUMERO[0].Caption, "4");
    // The codes 1, 1, 1 add up the scripted numbers: 4 + 3 + 2 + 1 = 10.
    EXPECT_EQ(b.ABUSCAR, "10");
    EXPECT_TRUE(b.LIMPIA.Enabled);
    EXPECT_EQ(row(b), "_______");
    EXPECT_TRUE(invariants_hold(game));
    // Nothing left over shows that the second deal took exactly the scripted draws.
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(box.shown, 0u);
}

INSTANTIATE_TEST_SUITE_P(Formulas, Judging, test_support::in_number_locales(kJudged),
                         test_support::RowInLocaleName());

// The solver and the judge agree: a target that reachable() refuses is
// judged wrong for every formula a player can enter, and one it accepts is
// judged right for some formula.
TEST_F(GameTest, NoFormulaReachesARefusedTarget) {
    const Numbers numbers{1, 3, 8, 5};
    const struct {
        float target;
        bool reached;
    } cases[] = {{3, false}, {17, true}, {120, true}};
    const std::string names[] = {"+", "-", "*", "/"};
    for (const auto& c : cases) {
        ASSERT_EQ(reachable({1, 3, 8, 5}, c.target), c.reached);
        int right = 0;
        // next_permutation stops after the last order in sorting sequence, so it has to start from
        // the sorted one to visit all 24.
        std::array<int, 4> order{0, 1, 2, 3};
        do {
            // Two bits of the code choose each operator, lowest bits first. Code 27 is 01 10 11 in
            // binary, which gives "/", "*", "-" and, in the first order, "1 / 3 * 8 - 5".
            for (int code = 0; code < 64; ++code) {
                // Each formula starts with an empty script. The assignment replaces the contents
                // of the object the game was built with, so the game needs no rebuilding.
                random = ScriptedRandom{};
                start("2", numbers, {{1, 1, 1}});
                game.vars.VAN = c.target;
                script("2", numbers, {{1, 1, 1}});
                std::string formula = std::to_string(numbers[order[0]]);
                for (int k = 0; k < 3; ++k) {
                    formula += " " + names[(code >> (2 * k)) & 3] + " " +
                               std::to_string(numbers[order[k + 1]]);
                }
                play(formula);
                // The play number moves on when a formula has been judged, so this catches a
                // formula that was not entered completely before its message is counted.
                ASSERT_EQ(game.board.JUGADA, "2") << formula;
                right += game.board.MENSAJE == texts::kBuenaRespuesta ? 1 : 0;
            }
        } while (std::next_permutation(order.begin(), order.end()));
        // One right verdict among the 24 * 64 = 1536 formulas is enough for a reachable target,
        // while a refused one must have none.
        EXPECT_EQ(right > 0, c.reached) << c.target;
    }
}

}  // namespace
}  // namespace kiro::game::testing

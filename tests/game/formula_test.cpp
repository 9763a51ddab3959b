// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/formula.h"

#include <gtest/gtest.h>

#include <string>

namespace kiro::game {
namespace {

// Checks the formula arithmetic on fixed numbers with exact equality, so a change in rounding
// shows up as a failure. The tests cover left-to-right evaluation in double, the chain that builds
// a target in float, and the search that has to accept what the judge accepts.
TEST(Evaluate, StrictlyLeftToRightInDouble) {
    using enum Operador;
    // Multiplication gets no precedence: 2 + 3 = 5, 5 * 4 = 20, 20 - 1 = 19, where the usual rules
    // would give 13.
    EXPECT_EQ(evaluate({2, 3, 4, 1}, {Suma, Multiplicacion, Resta}), 19);
    EXPECT_EQ(evaluate({8, 2, 2, 1}, {Division, Division, Resta}), 1);
    EXPECT_EQ(evaluate({1, 4, 3, 2}, {Resta, Resta, Suma}), -4);
    EXPECT_EQ(evaluate({2, 6, 7, 3}, {Division, Multiplicacion, Multiplicacion}),
              6.999999999999999);
}

TEST(OperatorText, AsTheMessageWritesThem) {
    EXPECT_EQ(operator_text(Operador::Suma), " + ");
    EXPECT_EQ(operator_text(Operador::Resta), " - ");
    EXPECT_EQ(operator_text(Operador::Multiplicacion), " * ");
    EXPECT_EQ(operator_text(Operador::Division), " / ");
}

TEST(TargetChain, IsWorkedInSinglePrecision) {
    // 1 + 8 = 9, 9 / 7, then 9 / (9 / 7): 7 in single, not quite 7 in double.
    EXPECT_NE(9.0 / (9.0 / 7.0), 7.0);
    // In both calls the larger operand is the dividend, though it comes first in one and second in
    // the other.
    EXPECT_EQ(code_result(4, code_result(4, 9.0f, 7.0f), 9.0f), 7.0f);
}

TEST(Reachable, SearchesEveryOrderAndOperatorAsTheJudgeSees) {
    const struct {
        std::array<float, 4> numbers;
        float target;
        bool reached;
    } cases[] = {
        {{1, 3, 8, 5}, 3, false},
        {{1, 4, 5, 8}, 4, false},
        {{1, 3, 8, 5}, 17, true},
        {{5, 8, 3, 1}, 120, true},
        {{9, 8, 7, 6}, 3024, true},
        {{1, 2, 3, 4}, 0, true},
        {{4, 3, 2, 1}, -18, true},  // (1 - 4) * 3 * 2
        {{1, 2, 3, 4}, -19, false},
        {{1, 9, 8, 7}, 1.0f / 504, true},
        // Only a formula that is a hair off in double reaches 21: 20.999999999999996.
        {{1, 6, 8, 9}, 21, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reachable(c.numbers, c.target), c.reached)
            << c.numbers[0] << c.numbers[1] << c.numbers[2] << c.numbers[3] << " -> " << c.target;
    }
}

}  // namespace
}  // namespace kiro::game

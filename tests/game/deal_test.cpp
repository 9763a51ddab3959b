// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/deal.h"
#include "game/levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/game_fixture.h"

namespace kiro::game::testing {
namespace {

using test_support::PrintTo;

// Tests how REPARTE chooses a play: it draws four different numbers, then code triples until one
// gives a target the player can reach. Scripted draws decide what it sees, and the number of draws
// left tells which triple it took. Worked examples and repeated numbers come first, then the range
// of each draw and the step to a later play. The last test runs through each number set and code
// triple of a level and compares REPARTE with two independent calculations, chain_step for the
// target and judged_values for what a formula can reach.
std::string text_of(int n) {
    return std::to_string(n);
}

struct DealCase {
    const char* name;
    const char* level;
    bool first_play;
    Numbers numbers;
    // A refused triple is replaced by new codes while the four numbers stay, so the numbers are
    // queued once and the triples one after another.
    std::vector<Codes> passes;  // the last one is accepted
    const char* target;
};

// ThroughAFraction shows that a step may be a fraction if the end is whole: 7 / 3 * 6 + 1 = 15. In
// LargerOperandFirst the larger value leads whichever side it is on: 4 - 2 = 2, 2 / 1 = 2, 3 - 2 =
// 1. ZeroIsNeverADivisor reaches 1 + 2 - 3 = 0 and then divides, which gives 0 rather than 4 / 0.
// SeveralRefusals drops 0, then 3 / 2 + 4 = 5.5, and takes 2.
const DealCase kDeals[] = {
    {"NoviceChain", "1", true, {3, 1, 5, 2}, {{1, 3, 2}}, "18"},
    {"ThroughAFraction", "2", true, {3, 7, 6, 1}, {{4, 3, 1}}, "15"},
    {"SinglePrecisionDecides", "2", true, {1, 8, 7, 9}, {{1, 4, 4}}, "7"},
    {"LargerOperandFirst", "1", true, {2, 4, 1, 3}, {{2, 4, 2}}, "1"},
    {"LargestNovice", "1", true, {4, 5, 6, 3}, {{3, 3, 3}}, "360"},
    {"LargestAdvanced", "2", true, {9, 8, 7, 6}, {{3, 3, 3}}, "3024"},
    {"ZeroRefusedInAFirstPlay", "1", true, {1, 2, 3, 4}, {{1, 2, 3}, {1, 1, 1}}, "10"},
    {"ZeroAcceptedLater", "1", false, {1, 2, 3, 4}, {{1, 2, 3}}, "0"},
    {"ZeroIsNeverADivisor", "1", false, {1, 2, 3, 4}, {{1, 2, 4}}, "0"},
    {"FractionRefused", "1", true, {2, 3, 5, 1}, {{4, 1, 1}, {3, 3, 3}}, "30"},
    {"FractionRefusedLater", "1", false, {2, 3, 5, 1}, {{4, 1, 1}, {3, 3, 3}}, "30"},
    {"SeveralRefusals", "1", true, {1, 2, 3, 4}, {{1, 2, 3}, {4, 4, 1}, {2, 2, 2}}, "2"},
    // 5 - 8 / (1 + 3) = 3, but no left-to-right formula of 1, 3, 8, 5 gives 3.
    {"UnreachableRefused", "2", true, {1, 3, 8, 5}, {{1, 4, 2}, {1, 1, 1}}, "17"},
    {"UnreachableRefusedLater", "2", false, {1, 3, 8, 5}, {{1, 4, 2}, {1, 1, 1}}, "17"},
};

class Reparte : public GameTestWithParam<DealCase> {};

TEST_P(Reparte, DealsTheScriptedPlay) {
    const DealCase& c = GetParam();
    script(c.level, c.numbers, c.passes);
    game.vars.NIVEL = c.level;
    // REPARTE writes captions only: every enabled flag and the rest stay.
    game.board.MENSAJE = "verdict";
    game.board.OPERADOR[1].Enabled = true;
    game.board.NUMERO[2].Enabled = true;
    game.board.LIMPIA.Enabled = true;
    // Copied after the flags and the message are set, so comparing whole boards also proves that
    // REPARTE left those alone.
    Board expected = game.board;
    for (int i = 0; i < 4; ++i) {
        expected.NUMERO[i].Caption = text_of(c.numbers[i]);
    }
    expected.ABUSCAR = c.target;

    REPARTE(game, c.first_play);

    EXPECT_EQ(game.board, expected);
    const Variables& v = game.vars;
    EXPECT_EQ((Numbers{int(v.AA), int(v.BB), int(v.CC), int(v.DD)}), c.numbers);
    EXPECT_EQ((Codes{int(v.XX), int(v.YY), int(v.ZZ)}), c.passes.back());
    EXPECT_EQ(v.VAN, std::stof(c.target));
    // A refused triple accepted by mistake would leave the draws of the later ones in the queue.
    EXPECT_EQ(random.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, Reparte, ::testing::ValuesIn(kDeals),
                         test_support::CaseName{});

struct RepeatCase {
    const char* name;
    std::vector<Numbers> refused;
};

// The first six cases each repeat exactly one of the six possible pairs, so a comparison missing
// from REPARTE fails the case named after it. The last refuses three sets in a row.
const RepeatCase kRepeats[] = {
    {"AAisBB", {{1, 1, 2, 3}}},
    {"AAisCC", {{1, 2, 1, 3}}},
    {"AAisDD", {{1, 2, 3, 1}}},
    {"BBisCC", {{1, 2, 2, 3}}},
    {"BBisDD", {{1, 2, 3, 2}}},
    {"CCisDD", {{1, 2, 3, 3}}},
    {"SeveralPasses", {{4, 4, 4, 4}, {2, 5, 6, 2}, {3, 3, 1, 2}}},
};

class RepeatedNumbers : public GameTestWithParam<RepeatCase> {};

TEST_P(RepeatedNumbers, AreDrawnAgainAllFour) {
    const Numbers factors = level_of("1").factors;
    for (const Numbers& numbers : GetParam().refused) {
        for (int i = 0; i < 4; ++i) {
            // No codes are queued for a refused set: the repeat is noticed before any operation is
            // drawn. If it were not, the next numbers would be taken as codes.
            random.push_draw(numbers[i], factors[i]);
        }
    }
    script("1", {4, 5, 6, 3}, {{1, 1, 1}});
    game.vars.NIVEL = "1";
    REPARTE(game, true);
    EXPECT_EQ(game.board.NUMERO[0].Caption, "4");
    EXPECT_EQ(game.board.NUMERO[1].Caption, "5");
    EXPECT_EQ(game.board.NUMERO[2].Caption, "6");
    EXPECT_EQ(game.board.NUMERO[3].Caption, "3");
    EXPECT_EQ(game.board.ABUSCAR, "18");
    EXPECT_EQ(random.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryPair, RepeatedNumbers, ::testing::ValuesIn(kRepeats),
                         test_support::CaseName{});

TEST_F(GameTest, DrawFactorsOfEachLevel) {
    // The largest float below 1, the top of a draw's range. It has to give the highest number, 4
    // for a factor of 4, and not one beyond it.
    const float top = std::nextafter(1.0f, 0.0f);
    const struct {
        const char* level;
        std::array<float, 4> draws;
        Numbers numbers;
    } cases[] = {
        {"1", {top, top, top, 0.0f}, {4, 5, 6, 1}},
        {"1", {0.0f, 0.2f, 0.4f, top}, {1, 2, 3, 4}},
        {"2", {top, 0.0f, 0.5f, 0.2f}, {9, 1, 5, 2}},
    };
    for (const auto& c : cases) {
        for (float r : c.draws) {
            random.push(r);
        }
        // Three additions give a whole, positive and reachable target for any numbers, so one
        // triple is enough.
        for (int i = 0; i < 3; ++i) {
            random.push_draw(1, 4);
        }
        game.vars.NIVEL = c.level;
        REPARTE(game, true);
        const Variables& v = game.vars;
        EXPECT_EQ((Numbers{int(v.AA), int(v.BB), int(v.CC), int(v.DD)}), c.numbers) << c.level;
        EXPECT_EQ(random.remaining(), 0u);
    }
}

TEST_F(GameTest, OtraJugadaClearsTheFormulaAndDealsALaterPlay) {
    start("1", {3, 5, 2, 4}, {{3, 2, 2}});
    // Leaves a half-built formula behind, so that there are values and signs to clear.
    play("3 + 5 *");
    game.board.MENSAJE = "3 + 5 * 2 - 4 = 12 ... TU ESTABAS BUSCANDO 9";
    game.vars.XJUGADAS = 3;  // as the judge leaves them
    game.vars.CONTADOR = 0;
    script("1", {1, 2, 3, 4}, {{1, 2, 3}});
    // Keeps the message set above: the verdict has to stay readable while the next play is already
    // on the board.
    Board expected = game.board;
    expected.JUGADA = "3";
    expected.VALOR = {};
    expected.SIGNO = {};
    for (int i = 0; i < 4; ++i) {
        expected.NUMERO[i] = {text_of(i + 1), true};
        expected.OPERADOR[i].Enabled = false;
    }
    // 1 + 2 = 3, 3 - 3 = 0 and 0 * 4 = 0, a triple that a first play would refuse.
    expected.ABUSCAR = "0";  // a later play may aim at 0
    // Switched off after the copy was taken, so OTRA_JUGADA has to switch it on again for the
    // boards to match.
    game.board.LIMPIA.Enabled = false;

    OTRA_JUGADA(game);

    EXPECT_EQ(game.board, expected);
    EXPECT_TRUE(invariants_hold(game));
}

// The chain of the target, written out independently of the game's code.
float chain_step(int code, float p, float q) {
    // p is the result so far and q the next number. The result cannot be negative, because the
    // subtraction takes the smaller from the larger.
    switch (code) {
        case 1:
            return p + q;
        case 2:
            return std::max(p, q) - std::min(p, q);
        case 3:
            return p * q;
        default:
            if (p > q) {
                return p / q;
            }
            // q is at least 1 here but p may have become 0, and the larger divided by the smaller
            // would then divide by zero.
            return p == 0 ? 0 : q / p;
    }
}

// Every value the judge can find equal to some target: each formula of the
// four numbers, worked left to right in double, seen in single precision.
std::set<float> judged_values(Numbers numbers) {
    // next_permutation stops after the last order in sorted sequence, so it visits all 24 orders
    // of four different numbers only when it starts from the sorted one.
    std::sort(numbers.begin(), numbers.end());
    std::set<float> values;
    do {
        // Two bits for each of the three operators, the lowest for the first. Code 6 is binary
        // 000110: multiply, then subtract, then add.
        for (int code = 0; code < 64; ++code) {
            double total = numbers[0];
            for (int k = 0; k < 3; ++k) {
                const double right = numbers[k + 1];
                const int op = (code >> (2 * k)) & 3;
                // Unlike chain_step, this keeps the order of the operands, so totals may be
                // negative. The divisor is one of the four numbers and so never 0.
                total = op == 0   ? total + right
                        : op == 1 ? total - right
                        : op == 2 ? total * right
                                  : total / right;
            }
            // Rounded to single precision at the end, so a double that misses a whole number by a
            // tiny error can still equal the target.
            values.insert(static_cast<float>(total));
        }
    } while (std::next_permutation(numbers.begin(), numbers.end()));
    return values;
}

struct LevelFacts {
    const char* name;
    const char* level;
    // Ordered sets of four different numbers. A novice has 12 choices for the first and fourth,
    // then 3 for the second and 3 for the third, which makes 108; an advanced player has 9 * 8 * 7
    // * 6 = 3024.
    int sets;
    int fewest_accepted;  // code triples a first play accepts, for the worst set
    float largest_target;
    bool some_unreachable;
};

class EveryDeal : public GameTestWithParam<LevelFacts> {};

// Every number set the level can deal with every code triple, in a first and
// in a later play: REPARTE accepts exactly the whole (and, first, positive)
// targets that some formula of the player reaches.
TEST_P(EveryDeal, AcceptsExactlyTheReachableWholeTargets) {
    const LevelFacts& facts = GetParam();
    const Numbers factors = level_of(facts.level).factors;
    game.vars.NIVEL = facts.level;
    // The reachable values do not depend on the order of the numbers, so the 24 orders of a set
    // share one entry: 126 entries serve the 3024 advanced sets.
    std::map<Numbers, std::set<float>> judged;  // by the sorted set
    int sets = 0;
    int fewest_accepted = 64;
    float smallest_first = 1e9f;
    float largest_first = 0;
    int unreachable = 0;
    for (int a = 1; a <= factors[0]; ++a) {
        for (int b = 1; b <= factors[1]; ++b) {
            for (int c = 1; c <= factors[2]; ++c) {
                for (int d = 1; d <= factors[3]; ++d) {
                    if (a == b || a == c || a == d || b == c || b == d || c == d) {
                        continue;
                    }
                    ++sets;
                    const Numbers numbers{a, b, c, d};
                    Numbers key = numbers;
                    std::sort(key.begin(), key.end());
                    auto found = judged.find(key);
                    if (found == judged.end()) {
                        found = judged.emplace(key, judged_values(key)).first;
                    }
                    const std::set<float>& values = found->second;
                    int accepted_first = 0;
                    for (int code = 0; code < 64; ++code) {
                        // Turns 0 to 63 into three codes from 1 to 4, the lowest two bits first:
                        // 27 is binary 011011 and gives 4, 3, 2.
                        const Codes codes{1 + (code & 3), 1 + ((code >> 2) & 3), 1 + (code >> 4)};
                        float van = chain_step(codes[0], float(a), float(b));
                        van = chain_step(codes[1], van, float(c));
                        van = chain_step(codes[2], van, float(d));
                        const bool whole = van == std::floor(van);
                        const bool reached = values.count(van) > 0;
                        // Counts whole targets that need brackets or another order of work, such
                        // as 5 - 8 / (1 + 3) = 3, to show that the check for reachable targets has
                        // something to refuse.
                        if (whole && van > 0 && !reached) {
                            ++unreachable;
                        }
                        for (bool first : {true, false}) {
                            // An accepted triple leaves the three additions unused, so the queue
                            // is emptied before the next deal.
                            random = ScriptedRandom{};
                            // Three additions always pass, so a refused triple ends there.
                            script(facts.level, numbers, {codes, {1, 1, 1}});
                            REPARTE(game, first);
                            // Three draws left means that the tested triple was taken and the
                            // additions were not needed; after a refusal none are left.
                            const bool accepted = random.remaining() == 3;
                            const bool wanted = whole && (!first || van > 0) && reached;
                            ASSERT_EQ(accepted, wanted)
                                << a << b << c << d << " codes " << codes[0] << codes[1] << codes[2]
                                << (first ? " first" : " later");
                            if (accepted) {
                                // Exact equality is meant: both sides work the chain in single
                                // precision, and an accepted target is whole.
                                ASSERT_EQ(game.vars.VAN, van);
                                ASSERT_GE(van, 0.0f);
                            }
                            if (accepted && first) {
                                ++accepted_first;
                                smallest_first = std::min(smallest_first, van);
                                largest_first = std::max(largest_first, van);
                            }
                        }
                    }
                    // Keeps the set with the fewest accepted triples, which is the one most likely
                    // to make a first play draw again.
                    fewest_accepted = std::min(fewest_accepted, accepted_first);
                }
            }
        }
    }
    EXPECT_EQ(sets, facts.sets);
    EXPECT_EQ(fewest_accepted, facts.fewest_accepted);
    EXPECT_EQ(smallest_first, 1.0f);
    EXPECT_EQ(largest_first, facts.largest_target);
    // Whether there are any is compared, not how many; the count is printed if this fails.
    EXPECT_EQ(unreachable > 0, facts.some_unreachable) << unreachable;
}

INSTANTIATE_TEST_SUITE_P(BothLevels, EveryDeal,
                         ::testing::Values(LevelFacts{"Novice", "1", 108, 34, 360, false},
                                           LevelFacts{"Advanced", "2", 3024, 28, 3024, true}),
                         [](const auto& info) {
                             return std::string(info.param.level[0] == '1' ? "Novice" : "Advanced");
                         });

}  // namespace
}  // namespace kiro::game::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include "tests/support/number_locales.h"

namespace kiro::platform {
namespace {

using test_support::InNumberLocale;
using test_support::kNumberLocales;
using test_support::LocaleTestName;

// One step of the player's formula, in double.
double step(char op, double left, double right) {
    // Whatever is not '+', '-' or '*' divides, so callers must pass one of the four operators.
    switch (op) {
        case '+':
            return left + right;
        case '-':
            return left - right;
        case '*':
            return left * right;
        default:
            return left / right;
    }
}

// The player's formula worked strictly from left to right.
double left_to_right(const std::string& formula) {
    // Starting from 0 with a pending '+' lets the first digit take the same path as the others. "1
    // - 2 + 3 / 6" runs 0 + 1 = 1, 1 - 2 = -1, -1 + 3 = 2, 2 / 6 = .333..., with no precedence for
    // the division.
    double total = 0;
    char op = '+';
    for (char c : formula) {
        // Each digit is an operand by itself: "12" would add 1 and then 2, so formulas here must
        // use one-digit numbers.
        if (c >= '0' && c <= '9') {
            total = step(op, total, c - '0');
        } else if (c != ' ') {
            op = c;
        }
    }
    return total;
}

// Formulas of play and the message text of their value.
const struct {
    // The texts carry at most 15 significant digits, and zeros right after the point do not count:
    // .00198412698412698 has 15 from its first 1. "2 / 6 * 7 * 3" is 6.999999999999999 in double,
    // which 15 digits round to 7.
    const char* formula;
    const char* text;
} kDoubleMessages[] = {
    {"1 - 2 + 3 / 6", ".333333333333333"},
    {"1 / 2 / 3 * 4", ".666666666666667"},
    {"1 - 2 * 3 / 4", "-.75"},
    {"1 / 4 + 2 - 3", "-.75"},
    {"1 * 2 - 3 / 4", "-.25"},
    {"1 - 2 + 3 / 4", ".5"},
    {"1 / 2 / 5 / 8", ".0125"},
    {"1 / 9 / 8 / 7", ".00198412698412698"},
    {"1 + 2 / 3 / 7", ".142857142857143"},
    {"2 / 6 * 7 * 3", "7"},
    {"3 / 2 + 4 - 1", "4.5"},
    {"1 - 4 - 3 + 2", "-4"},
    {"3 + 5 * 2 - 4", "12"},
    {"1 + 2 + 4 / 3", "2.33333333333333"},
    {"1 + 2 * 3 / 7", "1.28571428571429"},
    {"1 / 3 * 2 + 4", "4.66666666666667"},
    {"1 / 3 - 4 + 2", "-1.66666666666667"},
    {"1 - 2 / 7 * 8", "-1.14285714285714"},
    {"5 / 7 / 9 - 1", "-.920634920634921"},
    {"9 * 8 * 7 * 6", "3024"},
    {"1 + 2 - 3 * 4", "0"},
    {"1 - 2 - 3 - 9", "-13"},
};

// The texts of numbers, both ways, in every locale.
class MessageText : public InNumberLocale {};
// A class of its own gives these tests their own suite name, which needs its own instantiation
// below.
class CaptionText : public InNumberLocale {};
class NumberFromText : public InNumberLocale {};

TEST_P(MessageText, DoublesOfPlay) {
    for (const auto& c : kDoubleMessages) {
        EXPECT_EQ(message_text(left_to_right(c.formula)), c.text) << c.formula;
    }
}

TEST_P(MessageText, Singles) {
    // A float gets seven significant digits, not the fifteen of a double. Widened to double first,
    // 1.0f / 3 would read .333333343267441 instead of .3333333.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f / 3, ".3333333"},
        {2.0f / 3, ".6666667"},
        {9.0f / 7, "1.285714"},
        {0.5f, ".5"},
        {-0.25f, "-.25"},
        {15.0f, "15"},
        {0.0f, "0"},
        {3024.0f, "3024"},
        {1.0f / 504, ".001984127"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(message_text(c.value), c.text) << c.value;
    }
}

TEST_P(MessageText, NegativeZeroHasNoSign) {
    // -0.0 compares equal to 0 but keeps its sign bit, which ordinary formatting would write as
    // "-0".
    EXPECT_EQ(message_text(-0.0), "0");
}

// The value rounded to 15 significant digits, by a conversion other than the
// one message_text uses.
double rounded_to_15_digits(double v) {
    char buffer[64];
    // One digit before the point and 14 after it make 15. snprintf and strtod follow the same C
    // locale, so a decimal comma written here is read back correctly.
    std::snprintf(buffer, sizeof buffer, "%.14e", v);
    return std::strtod(buffer, nullptr);
}

int significant_digits(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    // Leading zeros are dropped: ".00198" gives the digits "00198", the first nonzero at 2, so 5 -
    // 2 = 3. A text of zeros alone counts as 0.
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : static_cast<int>(digits.size() - first);
}

// Plain decimal: optional minus, digits, optional point and digits; no zero
// before the point below 1, no trailing zeros after it.
bool plain_decimal(const std::string& text) {
    // With position 0, rfind tests just the start of the text. Only one minus is skipped; a second
    // one fails the character check below, and a lone "-" leaves an empty body.
    std::size_t i = text.rfind('-', 0) == 0 ? 1 : 0;
    const std::string body = text.substr(i);
    if (body.empty() || body.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(body.begin(), body.end(), '.') > 1) {
        return false;
    }
    const auto point = body.find('.');
    if (point == std::string::npos) {
        // A whole number may start with a zero only if it is "0" itself, so "007" fails.
        return body == "0" || body.front() != '0';
    }
    // "5." fails for having no digit after the point, ".50" for its trailing zero and "0.5" for
    // the zero before the point; ".5" passes.
    return point + 1 < body.size() && body.back() != '0' && body.rfind("0.", 0) != 0;
}

// Every value the player's formula can take: the numbers of either level are
// four different numbers from 1 to 9 (the novice ranges lie inside), in any
// order, with any three operators.
std::set<double> values_of_play() {
    // The set drops repeats by exact comparison, so 7 and 6.999999999999999 stay two values, each
    // tested.
    std::set<double> values;
    std::array<int, 9> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int a : digits) {
        for (int b : digits) {
            for (int c : digits) {
                for (int d : digits) {
                    // Leaves 9 * 8 * 7 * 6 = 3024 ordered choices, each then combined with 64
                    // operator triples.
                    if (a == b || a == c || a == d || b == c || b == d || c == d) {
                        continue;
                    }
                    const std::array<double, 4> n{double(a), double(b), double(c), double(d)};
                    // The code packs three operators of two bits each, lowest first. 27 is binary
                    // 01 10 11, which gives '/', '*', '-': with 1, 2, 3, 4 that is 1 / 2 * 3 - 4 =
                    // -2.5.
                    for (int code = 0; code < 64; ++code) {
                        double total = n[0];
                        for (int k = 0; k < 3; ++k) {
                            total = step("+-*/"[(code >> (2 * k)) & 3], total, n[k + 1]);
                        }
                        values.insert(total);
                    }
                }
            }
        }
    }
    return values;
}

TEST_P(MessageText, EveryValueOfPlayIsPlainAndRoundTripsAt15Digits) {
    const std::set<double> values = values_of_play();
    // Guards the loop below, which would pass without checking anything if the set were empty.
    ASSERT_GT(values.size(), 6000u);
    int differ_from_shortest = 0;
    for (double v : values) {
        const std::string text = message_text(v);
        ASSERT_TRUE(plain_decimal(text)) << text;
        ASSERT_LE(significant_digits(text), 15) << text;
        // Exact equality is meant: the text must read back as the very double that the independent
        // conversion gives.
        ASSERT_EQ(number_from_text(text), rounded_to_15_digits(v)) << text;
        // Counts the values that 15 digits cannot carry, such as 1 / 3, since .333333333333333
        // reads back as a slightly different double. Without such values the test could not tell
        // 15-digit rounding from the shortest form.
        if (number_from_text(text) != v) {
            ++differ_from_shortest;
        }
    }
    // The shortest round-trip form would write all of these with 16 or 17 digits.
    EXPECT_GT(differ_from_shortest, 100);
}

TEST_P(CaptionText, WholeValues) {
    // 1e14 must be written out in all its 15 digits, not with an exponent.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {7, "7"},
        {-3, "-3"},
        {24, "24"},
        {0, "0"},
        {-0.0, "0"},
        {3024, "3024"},
        {-15, "-15"},
        {75, "75"},
        {32767, "32767"},
        {-32768, "-32768"},
        {1e14, "100000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(caption_text(c.value), c.text) << c.value;
    }
}

TEST_P(NumberFromText, LeadingDecimalNumber) {
    // Reading stops at the first character that does not fit, and a text without a leading number
    // gives 0. The point counts in every locale: under a decimal comma, strtod would stop at it
    // and read "3.25x" as 3.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"7", 7},        {"12", 12},      {".5", 0.5},
        {"-.25", -0.25}, {"-4", -4},      {"4.5", 4.5},
        {"5.", 5},       {"+5", 5},       {"", 0},
        {"abc", 0},      {".", 0},        {"-", 0},
        {"12abc", 12},   {"3.25x", 3.25}, {".00198412698412698", 0.00198412698412698},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_from_text(c.text), c.value) << '"' << c.text << '"';
    }
}

// Test names may not hold '.' or '-', so LocaleTestName makes de_DE_UTF_8 of de_DE.UTF-8.
INSTANTIATE_TEST_SUITE_P(Locales, MessageText, ::testing::ValuesIn(kNumberLocales),
                         LocaleTestName());
INSTANTIATE_TEST_SUITE_P(Locales, CaptionText, ::testing::ValuesIn(kNumberLocales),
                         LocaleTestName());
INSTANTIATE_TEST_SUITE_P(Locales, NumberFromText, ::testing::ValuesIn(kNumberLocales),
                         LocaleTestName());

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // Doubles hold these halves exactly, even 2147483646.5, so each is a true tie. The rows at
    // both ends of the 32-bit range check that the extremes survive the conversion.
    const struct {
        double value;
        std::int32_t result;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4, 2},
        {2.6, 3},
        {-2.6, -3},
        {7, 7},
        {-7, -7},
        {2147483647.0, 2147483647},
        {-2147483648.0, INT32_MIN},
        {2147483646.5, 2147483646},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(round_half_even(c.value), c.result) << c.value;
    }
}

TEST(EqualsSingle, RoundsTheDoubleToSingleFirst) {
    const float one_third = 1.0f / 3;
    // Near 7, singles lie about 4.8e-7 apart, so 7 + 2e-7 rounds back to 7 and 7 + 3e-7 goes up.
    // Comparing in double would fail for 1.0 / 3, because one_third widens to .33333334... and not
    // .33333333....
    const struct {
        double d;
        float s;
        bool equal;
    } cases[] = {
        {2.0 / 6 * 7 * 3, 7.0f, true},  // 6.999999999999999 in double
        {7.0, 7.0f, true},
        {7.0 + 2e-7, 7.0f, true},   // within half a single step of 7
        {7.0 + 3e-7, 7.0f, false},  // nearer the next single above 7
        {6.5, 7.0f, false},
        {1.0 / 3, one_third, true},
        {1.0 / 3, std::nextafter(one_third, 0.0f), false},
        // Exactly between two singles: the even one wins.
        {1.0 + std::ldexp(1.0, -24), 1.0f, true},
        {1.0 + 3 * std::ldexp(1.0, -24), 1.0f + std::ldexp(1.0f, -22), true},
        {1.0 + 3 * std::ldexp(1.0, -24), 1.0f + std::ldexp(1.0f, -23), false},
        {0.0, 0.0f, true},
        {-0.0, 0.0f, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(equals_single(c.d, c.s), c.equal) << c.d << " vs " << c.s;
    }
}

}  // namespace
}  // namespace kiro::platform

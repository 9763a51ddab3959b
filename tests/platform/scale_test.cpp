// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scale.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/case_names.h"

namespace kiro::platform {
namespace {

using test_support::PrintTo;

// Checks that a scale setting, given as text, is replaced only when it is a finite number above
// the largest allowed, here 55. Each row pairs a setting with the bound expected in its place, or
// with nullopt when the setting is to be left alone.
struct ScaleCase {
    const char* name;
    const char* setting;
    std::optional<double> expected;
};

// Qt reads what these give; whatever it ignores is left to it.
const ScaleCase kScaleCases[] = {
    {"Ordinary", "2", std::nullopt},
    {"Fractional", "1.5", std::nullopt},
    {"TheLargest", "55", std::nullopt},
    {"JustOver", "55.01", 55},
    {"Huge", "1000", 55},
    {"Exponent", "1e6", 55},
    {"BlanksAround", " 1000\t", 55},
    {"OutOfDoubleRange", "1e400", std::nullopt},
    {"Infinite", "inf", std::nullopt},
    {"NotANumber", "nan", std::nullopt},
    {"Words", "mucho", std::nullopt},
    {"TrailingWords", "1000x", std::nullopt},
    {"Empty", "", std::nullopt},
    {"Negative", "-1000", std::nullopt},
};

class BoundedScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(BoundedScale, HoldsBackOnlyWhatIsBeyondTheLargest) {
    // The limit itself passes: "55" gives nullopt and "55.01" gives 55. Blanks around a number are
    // accepted, but "1000x" is no number, and "1e400" overflows a double, so both give nullopt
    // rather than the limit.
    EXPECT_EQ(bounded_scale(GetParam().setting, 55), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, BoundedScale, ::testing::ValuesIn(kScaleCases),
                         test_support::CaseName{});

}  // namespace
}  // namespace kiro::platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/scripted_random.h"

namespace kiro::platform {
namespace {

using test_support::ScriptedRandom;

// Checks the path from raw random bits to a drawn number, and the scripted source other tests rely
// on. A 64-bit draw becomes a float in [0, 1) from its top 24 bits, and draw() turns such a float
// into a whole number from 1 to a factor. The clock-seeded source is tested by its statistics and
// the seeded one by repeating its sequence. The scripted source is tested by playing back exact
// values.
TEST(UnitFloat, TakesTheTopTwentyFourBits) {
    const struct {
        std::uint64_t draw;
        float value;
    } cases[] = {
        {0, 0.0f},
        {(std::uint64_t{1} << 40) - 1, 0.0f},  // the low 40 bits do not count
        {std::uint64_t{1} << 40, 1.0f / 16777216.0f},
        {std::uint64_t{1} << 63, 0.5f},
        {~std::uint64_t{0}, std::nextafter(1.0f, 0.0f)},  // never 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unit_float(c.draw), c.value) << c.draw;
    }
}

TEST(ClockRandom, StaysInUnitIntervalAndIsUniform) {
    ClockRandom random;
    constexpr int kDraws = 1'000'000;
    constexpr int kBins = 16;
    std::array<int, kBins> bins{};
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float r = random.next();
        ASSERT_GE(r, 0.0f);
        // Also guards the bin index below: a value of 1 would give index 16, one past the end of
        // the array.
        ASSERT_LT(r, 1.0f);
        // Built from 24 random bits: every value is a whole multiple of 2^-24.
        const float scaled = r * 16777216.0f;
        ASSERT_EQ(scaled, std::floor(scaled)) << r;
        ++bins[static_cast<int>(r * kBins)];
        sum += r;
    }
    // The mean of a million uniform draws has a standard deviation of about 0.0003, so chance
    // alone almost never breaks this bound.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.002);
    for (int count : bins) {
        // Expected 62500 per bin, standard deviation about 240.
        EXPECT_NEAR(count, kDraws / kBins, 1500);
    }
}

TEST(SeededRandom, SameSeedSameSequence) {
    test_support::SeededRandom a(7);
    test_support::SeededRandom b(7);
    test_support::SeededRandom other(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float value = a.next();
        ASSERT_EQ(value, b.next());
        // One differing value is enough, since two seeds may still agree on single draws.
        differs = differs || value != other.next();
    }
    EXPECT_TRUE(differs);
}

TEST(ClockRandom, SeedsFromTheClock) {
    ClockRandom first;
    // The second is seeded only once the clock reads later than it did after the first.
    const auto after_first = std::chrono::system_clock::now();
    // Spins until the clock ticks, because two sources made within one tick could get the same
    // seed and the same sequence.
    while (std::chrono::system_clock::now() == after_first) {
    }
    ClockRandom second;
    std::vector<float> a;
    std::vector<float> b;
    for (int i = 0; i < 8; ++i) {
        a.push_back(first.next());
        b.push_back(second.next());
    }
    // Compares eight values together, so a chance match of one or two doesn't fail the test.
    EXPECT_NE(a, b);
}

TEST(Draw, LargestFloatBelowOneGivesTheFactor) {
    // In single precision r * n + 1 rounds up to n + 1 for this r when n is a power of two.
    const float largest = std::nextafter(1.0f, 0.0f);
    for (int n = 1; n <= 9; ++n) {
        ScriptedRandom random{largest, 0.0f};
        // For n = 8 the exact sum is 9 - 2^-21, halfway between two floats, and rounds to 9; its
        // whole part would be one above the factor, yet 8 is wanted.
        EXPECT_EQ(draw(random, n), n) << n;
        EXPECT_EQ(draw(random, n), 1) << n;
    }
}

// Pairs on either side of a boundary show where a slice starts: 0.2499 * 4 + 1 = 1.9996 gives 1,
// while 0.25 * 4 + 1 = 2 gives 2.
TEST(Draw, SlicesOfTheUnitInterval) {
    const struct {
        float r;
        int factor;
        int result;
    } cases[] = {
        {0.0f, 4, 1},  {0.2499f, 4, 1}, {0.25f, 4, 2},   {0.5f, 4, 3},
        {0.75f, 4, 4}, {0.2f, 5, 2},    {0.8f, 5, 5},    {0.5f, 6, 4},
        {0.99f, 6, 6}, {0.5f, 9, 5},    {0.1111f, 9, 1}, {0.1112f, 9, 2},
    };
    for (const auto& c : cases) {
        ScriptedRandom random{c.r};
        EXPECT_EQ(draw(random, c.factor), c.result) << c.r << " x " << c.factor;
    }
}

TEST(ScriptedRandom, PlaysBackInOrderThenRunsOut) {
    ScriptedRandom random{0.25f, 0.5f};
    random.push(0.75f);
    EXPECT_EQ(random.remaining(), 3u);
    EXPECT_EQ(random.next(), 0.25f);
    EXPECT_EQ(random.next(), 0.5f);
    EXPECT_EQ(random.next(), 0.75f);
    EXPECT_EQ(random.remaining(), 0u);
    // Running out throws instead of repeating a value, so a test that draws more than it scripted
    // fails at that draw.
    EXPECT_THROW(random.next(), std::logic_error);
}

TEST(ScriptedRandom, PushDrawGivesTheWantedResult) {
    for (int factor = 1; factor <= 9; ++factor) {
        ScriptedRandom random;
        for (int result = 1; result <= factor; ++result) {
            // Queues the middle of the result's slice, well away from rounding at the edges:
            // result 2 of 4 queues 0.375, and 0.375 * 4 + 1 = 2.5 gives 2.
            random.push_draw(result, factor);
        }
        for (int result = 1; result <= factor; ++result) {
            EXPECT_EQ(draw(random, factor), result) << result << " of " << factor;
        }
    }
}

}  // namespace
}  // namespace kiro::platform

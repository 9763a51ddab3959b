// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/player_facts.h"
#include "tests/support/scripted_random.h"
#include "ui/farewell/ball.h"
#include "ui/farewell/frame_pacer.h"
#include "ui/farewell/sparks.h"

namespace kiro::ui {
namespace {

// Checks the farewell animation's arithmetic without opening a window: the ball's bounces, the
// sparks' motion and colours, and the pacing of frames. The ball tests call MUEVETE directly, one
// step per call. The spark tests go through mambo_frame, which steps the ball, advances E to the
// next spark, takes two random draws and hands that spark's trail to a PixelSink. Scripted draws
// make each result exact, and a recording sink keeps the pixels for comparison. State carries over
// between frames in Ball and Sparks, so a test that wants a particular spark sets E to the number
// before it.
struct BounceCase {
    const char* name;
    // Directions run clockwise from up-left: 1 is up-left, 2 up-right, 3 down-right and 4
    // down-left.
    int motion;
    float left, top;
    int expected_motion;
};

using test_support::PrintTo;

class BounceTest : public ::testing::TestWithParam<BounceCase> {};

// Each case takes a single step, so the expected motion is the one chosen right after that move.
// X1 and Y1 must mirror the new position, because a reborn spark takes its place from them.
TEST_P(BounceTest, TurnsOnlyWhereTheTableSays) {
    const BounceCase& c = GetParam();
    Ball ball{c.left, c.top, c.motion};
    MUEVETE(ball);
    EXPECT_EQ(ball.MOTION, c.expected_motion);
    EXPECT_EQ(ball.X1, ball.Left);
    EXPECT_EQ(ball.Y1, ball.Top);
}

INSTANTIATE_TEST_SUITE_P(
    EachDirectionAtEachBound, BounceTest,
    ::testing::Values(
        // Inside the rectangle nothing turns.
        BounceCase{"up_left_inside", 1, 200, 50, 1}, BounceCase{"up_right_inside", 2, 200, 50, 2},
        BounceCase{"down_right_inside", 3, 200, 50, 3},
        BounceCase{"down_left_inside", 4, 200, 50, 4},
        // Left and right bounds turn the horizontal component.
        BounceCase{"up_left_meets_left", 1, 0.05f, 50, 2},
        BounceCase{"down_left_meets_left", 4, 0.05f, 50, 3},
        BounceCase{"up_right_meets_right", 2, 439.95f, 50, 1},
        BounceCase{"down_right_meets_right", 3, 439.95f, 50, 4},
        // Top and bottom bounds turn the vertical component.
        BounceCase{"up_left_meets_top", 1, 200, 0.05f, 4},
        BounceCase{"up_right_meets_top", 2, 200, 0.05f, 3},
        BounceCase{"down_right_meets_bottom", 3, 200, 99.95f, 2},
        BounceCase{"down_left_meets_bottom", 4, 200, 99.95f, 1},
        // A step that lands exactly on 440 or 100 turns: the bounds are inclusive.
        BounceCase{"lands_on_440", 2, 439.9f, 50, 1}, BounceCase{"lands_on_100", 4, 200, 99.9f, 1},
        // 0.1f - 0.1 worked in double leaves a tiny positive value: no turn yet.
        BounceCase{"stops_just_above_0", 1, 0.1f, 50, 1},
        // Corners: the horizontal test comes first and skips the vertical one.
        BounceCase{"corner_top_left", 1, 0.05f, 0.05f, 2},
        BounceCase{"corner_top_right", 2, 439.95f, 0.05f, 1},
        BounceCase{"corner_bottom_right", 3, 439.95f, 99.95f, 4},
        BounceCase{"corner_bottom_left", 4, 0.05f, 99.95f, 3}),
    test_support::CaseName{});

// The sum is worked in double but stored in a float, so each step starts from the rounded value of
// the last one. Carrying a double between steps would shift the step at which the ball meets a
// bound.
TEST(Ball, StepsByATenthInDoubleAndKeepsSingles) {
    Ball ball{210, 98, 3};
    MUEVETE(ball);
    EXPECT_EQ(ball.Left, static_cast<float>(210.0 + 0.1));
    EXPECT_EQ(ball.Top, static_cast<float>(98.0 + 0.1));
    ball.MOTION = 1;
    MUEVETE(ball);
    EXPECT_EQ(ball.Left, static_cast<float>(static_cast<double>(static_cast<float>(210.1)) - 0.1));
}

// The first step reaches about (-0.05, -0.05), where the left bound turns 1 into 2 and the top
// goes untested. The second step still climbs, to about -0.15, and only then does the top turn 2
// into 3.
TEST(Ball, CornerTurnsTheVerticalComponentOneStepLate) {
    Ball ball{0.05f, 0.05f, 1};
    MUEVETE(ball);
    EXPECT_EQ(ball.MOTION, 2);
    EXPECT_LT(ball.Top, 0);
    MUEVETE(ball);
    EXPECT_EQ(ball.MOTION, 3);
}

TEST(Ball, StaysWithinAStepOfItsRectangle) {
    for (int motion = 1; motion <= 4; ++motion) {
        Ball ball{210, 98, motion};
        float min_left = ball.Left, max_left = ball.Left, min_top = ball.Top, max_top = ball.Top;
        // At 0.1 a step, one crossing takes about 4,400 steps sideways and 1,000 vertically, so
        // this many steps meet every side repeatedly from each starting direction.
        for (int step = 0; step < 200'000; ++step) {
            MUEVETE(ball);
            min_left = std::min(min_left, ball.Left);
            max_left = std::max(max_left, ball.Left);
            min_top = std::min(min_top, ball.Top);
            max_top = std::max(max_top, ball.Top);
        }
        SCOPED_TRACE(motion);
        // It reaches every side...
        EXPECT_LE(min_left, 0);
        EXPECT_GE(max_left, kBallMaxLeft);
        EXPECT_LE(min_top, 0);
        EXPECT_GE(max_top, kBallMaxTop);
        // ...and passes none by a step (two after a corner, vertically).
        EXPECT_GT(min_left, -0.1f);
        EXPECT_LT(max_left, 440.1f);
        EXPECT_GT(min_top, -0.2f);
        EXPECT_LT(max_top, 100.2f);
    }
}

// About twenty steps: in single precision the twentieth falls just short of 100.
TEST(Ball, FromItsStartDownwardsItMeetsTheBottomOnTheTwentyFirstStep) {
    // Both directions move only about 2.1 sideways from 210 in these steps, far from either side,
    // so the turn that ends the loop can come only from the bottom.
    for (int motion : {3, 4}) {
        Ball ball{210, 98, motion};
        int steps = 0;
        while (ball.MOTION == motion) {
            MUEVETE(ball);
            ++steps;
        }
        EXPECT_EQ(steps, 21) << motion;
        EXPECT_EQ(ball.MOTION, motion == 3 ? 2 : 1);
    }
}

TEST(Ball, FirstMotionIsAWholeDirectionFromOneToFour) {
    // The values sit on both sides of the quarter marks. The last is the largest float below 1: in
    // single precision r * 4 + 1 would round up to 5, a direction that does not exist, so this
    // case pins the result to 4.
    test_support::ScriptedRandom random{0.0f, 0.2499f, 0.25f, 0.5f, 0.75f, 0.99999994f};
    const std::array<int, 6> expected{1, 1, 2, 3, 4, 4};
    for (int want : expected) {
        EXPECT_EQ(first_motion(random), want);
    }
}

// Records every pixel write in order.
class RecordingSink final : public PixelSink {
  public:
    struct Write {
        int x, y;
        Rgb colour;
        friend bool operator==(const Write&, const Write&) = default;
    };
    // The height is what the sparks read to find the bottom, so a test can move the floor by
    // passing another value.
    explicit RecordingSink(int height = 209) : height_(height) {}
    void set_pixel(int x, int y, Rgb colour) override { writes.push_back({x, y, colour}); }
    int height() const override { return height_; }
    // Writes pile up across frames and are never cleared here, so a test that indexes from the
    // front must use a fresh sink.
    std::vector<Write> writes;

  private:
    int height_;
};

// Gives every frame its own pair of draws, both equal to r, and checks that both were used. The
// default 0.5 means no sideways movement. A failed assertion leaves only this helper; the calling
// test carries on.
void run_frames(int count, Ball& ball, Sparks& sparks, PixelSink& sink, float r = 0.5f) {
    for (int i = 0; i < count; ++i) {
        test_support::ScriptedRandom random{r, r};
        mambo_frame(ball, sparks, random, sink);
        ASSERT_EQ(random.remaining(), 0u) << "a frame draws exactly two random numbers";
    }
}

TEST(Sparks, GroupsByNumberWithSharedBoundsGoingUp) {
    const std::array<std::pair<int, int>, 6> cases{
        {{0, 1}, {39, 1}, {40, 2}, {79, 2}, {80, 3}, {120, 3}}};
    for (auto [e, grupo] : cases) {
        EXPECT_EQ(grupo_of(e), grupo) << "spark " << e;
    }
    // Indexed by group number, so slot 0 has to stay empty. The loop includes CHISPAS itself:
    // sparks 0 to 120 make 121, split 40, 40 and 41.
    std::array<int, 4> sizes{};
    for (int e = 0; e <= CHISPAS; ++e) {
        ++sizes[grupo_of(e)];
    }
    EXPECT_EQ(sizes, (std::array<int, 4>{0, 40, 40, 41}));
}

// E is advanced before the spark is updated. Starting from 0, frame 1 therefore handles spark 1,
// frame 120 handles spark 120, and frame 121 wraps round to spark 0. A speed of 1 means exactly
// one visit, since each update adds 1 and no spark has reached the bottom yet.
TEST(Sparks, FirstFrameUpdatesSparkOneAndSparkZeroWaitsForFrame121) {
    Ball ball;
    Sparks sparks;
    RecordingSink sink;
    run_frames(1, ball, sparks, sink);
    EXPECT_EQ(sparks.E, 1);
    EXPECT_EQ(sparks.VELOC[1], 1);
    EXPECT_EQ(sparks.GRUPO, 1);

    run_frames(119, ball, sparks, sink);
    EXPECT_EQ(sparks.E, 120);
    EXPECT_EQ(sparks.GRUPO, 3);
    EXPECT_EQ(sparks.VELOC[0], 0);
    for (int e = 1; e <= CHISPAS; ++e) {
        EXPECT_EQ(sparks.VELOC[e], 1) << e;
    }

    run_frames(1, ball, sparks, sink);
    EXPECT_EQ(sparks.E, 0);
    EXPECT_EQ(sparks.VELOC[0], 1);
    EXPECT_EQ(sink.writes.size(), 121u * kTrailPoints);
}

TEST(Sparks, SidewaysStepHasFiveEquallyLikelyOutcomes) {
    struct Case {
        float r;
        int step;
    };
    // Each boundary is tested with the float at the fifth and the nearest float below it. The
    // single-precision forms of 0.2, 0.4, 0.6 and 0.8 lie slightly above the true fifths, so they
    // already belong to the next outcome.
    const std::array<Case, 10> cases{{{0.0f, -2},
                                      {std::nextafter(0.2f, 0.0f), -2},
                                      {0.2f, -1},
                                      {std::nextafter(0.4f, 0.0f), -1},
                                      {0.4f, 0},
                                      {0.5f, 0},
                                      {0.6f, 1},
                                      {std::nextafter(0.8f, 0.0f), 1},
                                      {0.8f, 2},
                                      {std::nextafter(1.0f, 0.0f), 2}}};
    for (const Case& c : cases) {
        EXPECT_EQ(sideways(100, c.r), 100 + c.step) << c.r;
        // A negative start shows that the step does not depend on which side of zero the spark is.
        EXPECT_EQ(sideways(-7, c.r), -7 + c.step) << c.r;
    }

    // Over every value the 24-bit source can give, each outcome takes a fifth.
    std::array<int, 5> counts{};
    // Every i below 2^24 converts to float exactly, so no two values merge. As 16,777,216 is 5 *
    // 3,355,443 + 1, the fifths cannot be quite equal, hence the tolerance of 1 below.
    constexpr int kValues = 1 << 24;
    for (int i = 0; i < kValues; ++i) {
        const int step = sideways(0, static_cast<float>(i) / kValues);
        ASSERT_GE(step, -2);
        ASSERT_LE(step, 2);
        // Shifts steps -2 to 2 onto slots 0 to 4; the assertions above stop the test before a
        // stray step could index outside the array.
        ++counts[step + 2];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, kValues / 5, 1);
    }
}

TEST(Sparks, DrawsSidewaysFirstThenFallsByAFifthOfSpeedPlusNoise) {
    Ball ball;
    Sparks sparks;
    // The first index is the point along the trail, with 0 as the head, and the second is the
    // spark.
    sparks.CX[0][1] = 100;
    sparks.CY[0][1] = 50;
    sparks.VELOC[1] = 13;  // 14 after the increment
    RecordingSink sink;
    // Sideways r = 0.9 gives +2; vertical r = 0.7: Int((7 + 14) / 5) = 4.
    test_support::ScriptedRandom random{0.9f, 0.7f};
    mambo_frame(ball, sparks, random, sink);
    EXPECT_EQ(sparks.CX[0][1], 102);
    EXPECT_EQ(sparks.CY[0][1], 54);

    // A rising spark: Int((0 - 9) / 5) is -2, the floor, not -1.
    sparks.E = 0;
    // With E back at 0 the next frame picks spark 1 again. The speed rises to -9 before the fall
    // is worked out, giving -9 / 5 = -1.8, and the floor moves the head from 54 up to 52.
    sparks.VELOC[1] = -10;
    test_support::ScriptedRandom rising{0.5f, 0.0f};
    mambo_frame(ball, sparks, rising, sink);
    EXPECT_EQ(sparks.CY[0][1], 52);
}

TEST(Sparks, ThirdContactWithTheBottomRebirthsAtTheBall) {
    Ball ball{50.3f, 20.6f, 3};
    Sparks sparks;
    sparks.CX[0][5] = 70;
    sparks.CY[0][5] = 300;  // far below the bottom: every update is a contact
    RecordingSink sink(209);

    // A contact sets the speed outright instead of reflecting it: -20 at the first, -10 at the
    // second. The third clears both speed and count, so the reborn spark starts its cycle again.
    const std::array<int, 3> speeds_after{-20, -10, 0};
    const std::array<int, 3> contacts_after{1, 2, 0};
    for (int update = 0; update < 3; ++update) {
        // Frames normally move on to another spark; resetting E makes each round update spark 5.
        sparks.E = 4;
        const std::int32_t head_x = sparks.CX[0][5], head_y = sparks.CY[0][5];
        run_frames(1, ball, sparks, sink, 0.0f);
        SCOPED_TRACE(update);
        EXPECT_EQ(sparks.VELOC[5], speeds_after[update]);
        EXPECT_EQ(sparks.REBOTES[5], contacts_after[update]);
        // The trail keeps the old head's place even on a rebirth.
        EXPECT_EQ(sparks.CX[1][5], head_x);
        EXPECT_EQ(sparks.CY[1][5], head_y);
    }
    // The ball's latest step left it at (50.6, 20.9) after three steps.
    EXPECT_EQ(sparks.CX[0][5], std::lround(ball.X1));
    EXPECT_EQ(sparks.CY[0][5], std::lround(ball.Y1));
    // Coordinates are rounded to the nearest pixel: truncating 50.6 and 20.9 would give 50 and 20.
    EXPECT_EQ(sparks.CX[0][5], 51);
    EXPECT_EQ(sparks.CY[0][5], 21);
}

TEST(Sparks, ContactIsReadFromTheSinksHeight) {
    Ball ball;
    Sparks sparks;
    sparks.CY[0][1] = 100;
    RecordingSink tall(500), short_sink(100);
    run_frames(1, ball, sparks, tall);
    EXPECT_EQ(sparks.REBOTES[1], 0);
    sparks.E = 0;
    // The first frame took the head from 100 to 101, well above a floor at 500. This one takes it
    // to 102, past a floor at 100, so the same spark now counts a contact.
    run_frames(1, ball, sparks, short_sink);
    EXPECT_EQ(sparks.REBOTES[1], 1);
    EXPECT_EQ(sparks.VELOC[1], -20);
}

struct PaletteCase {
    const char* name;
    int e_before;  // the frame updates the next spark
    int palette;   // of the promised palettes
};

// Both lookups use at(), so a wrong palette or point number throws instead of reading past the
// table.
Rgb shade(const PaletteCase& c, int point) {
    const test_support::Shade& s =
        test_support::kSparkPalettes.at(std::size_t(c.palette)).at(std::size_t(point));
    return Rgb{std::uint8_t(s.red), std::uint8_t(s.green), std::uint8_t(s.blue)};
}

class SparkDrawing : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(SparkDrawing, WritesElevenPointsHeadFirstAndBlacksTheTail) {
    const PaletteCase& c = GetParam();
    const int e = c.e_before + 1;
    Ball ball;
    Sparks sparks;
    sparks.E = c.e_before;
    // Spacing the points 10 across and 5 down gives each a place of its own, so a write shows
    // which old point it came from.
    for (int k = 0; k < kTrailPoints; ++k) {
        sparks.CX[k][e] = 10 * k;
        sparks.CY[k][e] = 5 * k;
    }
    RecordingSink sink;
    run_frames(1, ball, sparks, sink, 0.5f);  // sideways 0, falls Int(6 / 5) = 1

    ASSERT_EQ(sink.writes.size(), static_cast<std::size_t>(kTrailPoints));
    EXPECT_EQ(sink.writes[0], (RecordingSink::Write{0, 1, shade(c, 0)}));
    for (int k = 1; k < kTrailPoints; ++k) {
        // Point k now stands where point k - 1 stood before the frame.
        EXPECT_EQ(sink.writes[k].x, 10 * (k - 1)) << k;
        EXPECT_EQ(sink.writes[k].y, 5 * (k - 1)) << k;
    }
    EXPECT_EQ(sink.writes[5].colour, shade(c, 5));
    EXPECT_EQ(sink.writes[9].colour, shade(c, 9));
    // Black on the last point wipes the mark the spark left there earlier, so a trail does not
    // stay on the window for good.
    EXPECT_EQ(sink.writes[10].colour, (Rgb{0, 0, 0}));
    // The colours darken (never brighten) from head to tail.
    for (int k = 1; k < kTrailPoints; ++k) {
        const Rgb& a = sink.writes[k - 1].colour;
        const Rgb& b = sink.writes[k].colour;
        EXPECT_GE(a.red + a.green + a.blue, b.red + b.green + b.blue) << k;
    }
}

// The palettes run opposite to the groups: group 1 uses palette 2, group 2 palette 1 and group 3
// palette 0. The frames update sparks 1, 40 and 80, the last two being the first of their groups.
INSTANTIATE_TEST_SUITE_P(EachGroupItsPalette, SparkDrawing,
                         ::testing::Values(PaletteCase{"magenta", 0, 2}, PaletteCase{"blue", 39, 1},
                                           PaletteCase{"yellow", 79, 0}),
                         test_support::CaseName{});

TEST(Sparks, WritesOutsideTheWindowAreStillHandedToTheSink) {
    // Heads that wander off keep being updated; skipping is the sink's job.
    Ball ball;
    Sparks sparks;
    sparks.CX[0][1] = -3;
    RecordingSink sink;
    run_frames(1, ball, sparks, sink, 0.0f);
    // A draw of 0 steps 2 to the left, so -3 becomes -5, and the sink receives it unclipped.
    EXPECT_EQ(sink.writes[0].x, -5);
}

TEST(FramePacer, RunsTheFramesElapsedTimeAsksFor) {
    // At 5,000 frames a second a frame is due every 200,000 ns; 320 is the most a single call may
    // return. Calls pass the total time elapsed, not the time since the last call, and get only
    // the frames not yet handed out: 16 ms makes 80 in total, so 79 after the one already run.
    FramePacer pacer(5000, 320);
    struct Tick {
        std::int64_t elapsed_ns;
        int frames;
    };
    const std::array<Tick, 7> ticks{{{0, 0},
                                     {100'000, 0},  // half a frame is not yet due
                                     {200'000, 1},
                                     {16'000'000, 79},
                                     {32'000'000, 80},
                                     {32'000'000, 0},  // the same instant twice
                                     {48'100'000, 80}}};
    for (const Tick& t : ticks) {
        EXPECT_EQ(pacer.frames_due(t.elapsed_ns), t.frames) << t.elapsed_ns;
    }
}

TEST(FramePacer, KeepsTheRateExactOverManyUnevenTicks) {
    FramePacer pacer(5000, 320);
    std::int64_t frames = 0;
    std::int64_t now = 0;
    for (int i = 0; i < 1000; ++i) {
        // The ticks last 86.5 and 75.5 frames, so rounding each one down by itself would lose half
        // a frame every time, 500 over the whole run. Counting from the total time gives exactly
        // 79,174.
        now += (i % 3 == 0) ? 17'300'000 : 15'100'000;
        frames += pacer.frames_due(now);
    }
    EXPECT_EQ(frames, now * 5000 / 1'000'000'000);
}

TEST(FramePacer, AStalledWindowRunsNoBurstAndDoesNotCatchUpLater) {
    FramePacer pacer(5000, 320);
    EXPECT_EQ(pacer.frames_due(16'000'000), 80);
    // 10,000 new frames are due here but the cap lets 320 through. The other 9,680 must be dropped
    // for good, or the next call would return 320 again instead of 80.
    EXPECT_EQ(pacer.frames_due(2'016'000'000), 320);  // two seconds late
    EXPECT_EQ(pacer.frames_due(2'032'000'000), 80);
    // What the stall skipped is forgotten: the rate runs on from the clock.
    EXPECT_EQ(pacer.frames_due(2'032'000'000), 0);
    EXPECT_EQ(pacer.frames_due(2'048'000'000), 80);
}

}  // namespace
}  // namespace kiro::ui

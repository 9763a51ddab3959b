// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <string_view>
#include <vector>

#include "platform/random.h"

namespace kiro::test_support {

// Plays back a fixed list of values; running out is a test error.
class ScriptedRandom final : public platform::Random {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<float> values) : values_(values) {}
    void push(float value) { values_.push_back(value); }
    // Queues the value that a draw with this factor turns into `result`.
    void push_draw(int result, int factor);
    float next() override;
    std::size_t remaining() const { return values_.size(); }

    // The middle of the slice of [0, 1) that Int(r * factor + 1) maps to `result`.
    static float for_draw(int result, int factor);

  private:
    std::deque<float> values_;
};

// A reproducible stream, made as the program's clock-seeded source makes its
// own: for tests that play many deals from one seed.
class SeededRandom final : public platform::Random {
  public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    float next() override { return platform::unit_float(engine_()); }

  private:
    std::mt19937_64 engine_;
};

// Passes on another source's draws and counts them: how a test sees how far
// an animation that draws at each frame has run.
class CountingRandom final : public platform::Random {
  public:
    explicit CountingRandom(platform::Random& source) : source_(source) {}
    float next() override {
        ++draws_;
        return source_.next();
    }
    std::int64_t draws() const { return draws_; }

  private:
    platform::Random& source_;
    std::int64_t draws_ = 0;
};

using Numbers = std::array<int, 4>;
using Codes = std::array<int, 3>;

// Queues the draws of one deal: the four numbers with the factors of the
// game's level table,
// then the three operation codes of each pass of the target chain, the last
// pass the accepted one.
void script_deal(ScriptedRandom& random, std::string_view level, Numbers numbers,
                 const std::vector<Codes>& code_passes);

}  // namespace kiro::test_support

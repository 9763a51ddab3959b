#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace kiro::platform {

// The random source: next() is a single-precision value uniform in [0, 1).
class Random {
  public:
    virtual ~Random() = default;
    virtual float next() = 0;
};

// Seeded from the system clock, as the windows do when they load.
class ClockRandom final : public Random {
  public:
    ClockRandom();
    explicit ClockRandom(std::uint64_t seed);
    void seed_from_clock();
    float next() override;

  private:
    std::mt19937_64 engine_;
};

// Plays back a fixed list of values; running out is a test error.
class ScriptedRandom final : public Random {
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

// A draw with factor n: Int(r * n + 1), a whole number from 1 to n. Worked in
// double: in single precision the largest float below 1 would give n + 1.
int draw(Random& random, int factor);

}  // namespace kiro::platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace kiro::platform {

// The random source: next() is a single-precision value uniform in [0, 1).
class Random {
  public:
    virtual ~Random() = default;
    virtual float next() = 0;
};

// A value uniform in [0, 1) from the top 24 bits of a 64-bit random draw:
// every such value is exact in a float, and the largest is below 1.
float unit_float(std::uint64_t draw);

// Seeded from the system clock, as the windows do when they load.
class ClockRandom final : public Random {
  public:
    ClockRandom();
    void seed_from_clock();
    float next() override;

  private:
    std::mt19937_64 engine_;
};

// A draw with factor n: Int(r * n + 1), a whole number from 1 to n. Worked in
// double: in single precision the largest float below 1 would give n + 1.
int draw(Random& random, int factor);

}  // namespace kiro::platform

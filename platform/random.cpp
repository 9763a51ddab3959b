// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.h"

#include <chrono>
#include <cmath>

namespace kiro::platform {

// Seeds a 64-bit Mersenne Twister with the clock's nanoseconds since the epoch; next() turns its
// output into a float through unit_float(), and draw() scales that to a whole number.
ClockRandom::ClockRandom() {
    seed_from_clock();
}

void ClockRandom::seed_from_clock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine_.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

float unit_float(std::uint64_t draw) {
    // 24 random bits over 2^24, never std::uniform_real_distribution<float>,
    // which can round up to 1.0.
    const auto bits = static_cast<std::uint32_t>(draw >> 40);
    // The largest value is 16777215 / 16777216, just below 1.
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

float ClockRandom::next() {
    return unit_float(engine_());
}

int draw(Random& random, int factor) {
    // With factor 6, 0 gives 1 and 0.5 gives floor(4.0) = 4.
    return static_cast<int>(std::floor(static_cast<double>(random.next()) * factor + 1.0));
}

}  // namespace kiro::platform

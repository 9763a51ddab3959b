#include "platform/random.h"

#include <chrono>
#include <cmath>

namespace kiro::platform {

ClockRandom::ClockRandom() {
    seed_from_clock();
}

ClockRandom::ClockRandom(std::uint64_t seed) : engine_(seed) {}

void ClockRandom::seed_from_clock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine_.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

float ClockRandom::next() {
    // 24 random bits over 2^24: every value is exact in a float and below 1.
    const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

int draw(Random& random, int factor) {
    return static_cast<int>(std::floor(static_cast<double>(random.next()) * factor + 1.0));
}

}  // namespace kiro::platform

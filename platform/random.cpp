#include "platform/random.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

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

void ScriptedRandom::push_draw(int result, int factor) {
    push(for_draw(result, factor));
}

float ScriptedRandom::next() {
    if (values_.empty()) {
        throw std::logic_error("scripted random source ran out of values");
    }
    const float value = values_.front();
    values_.pop_front();
    return value;
}

float ScriptedRandom::for_draw(int result, int factor) {
    return static_cast<float>((result - 0.5) / factor);
}

int draw(Random& random, int factor) {
    return static_cast<int>(std::floor(static_cast<double>(random.next()) * factor + 1.0));
}

}  // namespace kiro::platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scripted_random.h"

#include <stdexcept>
#include <string>

#include "game/levels.h"

namespace kiro::test_support {

// Queues chosen values and hands them out first in, first out, so a test decides each draw; next
// throws std::logic_error once the queue is empty. The code under test must draw in the order
// script_deal queues.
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
    // Result 2 of 4 gives 1.5 / 4 = 0.375, and 0.375 * 4 + 1 = 2.5 truncates to 2. The half keeps
    // rounding away from the slice's edges.
    return static_cast<float>((result - 0.5) / factor);
}

void script_deal(ScriptedRandom& random, std::string_view level, Numbers numbers,
                 const std::vector<Codes>& code_passes) {
    const Numbers factors = game::level_of(level).factors;
    for (int i = 0; i < 4; ++i) {
        random.push_draw(numbers[i], factors[i]);
    }
    for (const Codes& codes : code_passes) {
        for (int code : codes) {
            random.push_draw(code, 4);
        }
    }
}

}  // namespace kiro::test_support

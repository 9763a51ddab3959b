// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/formula.h"

#include <algorithm>
#include <stdexcept>

#include "platform/numbers.h"

namespace kiro::game {

// Works the player's formula in double precision through apply and evaluate, and one step of the
// target chain in single precision through code_result. The two meet in reachable, which tries
// formulas with evaluate until one equals the target once rounded to single.
std::string_view operator_text(Operador op) {
    static constexpr std::array<std::string_view, 4> kTexts{" + ", " - ", " * ", " / "};
    return kTexts.at(static_cast<int>(op));
}

double apply(Operador op, double left, double right) {
    switch (op) {
        case Operador::Suma:
            return left + right;
        case Operador::Resta:
            return left - right;
        case Operador::Multiplicacion:
            return left * right;
        case Operador::Division:
            return left / right;
    }
    throw std::invalid_argument("operator out of range");
}

double evaluate(const std::array<double, 4>& numbers, const std::array<Operador, 3>& ops) {
    double total = numbers[0];
    for (int k = 0; k < 3; ++k) {
        total = apply(ops[k], total, numbers[k + 1]);
    }
    return total;
}

float code_result(float code, float p, float q) {
    switch (static_cast<int>(code)) {
        case 1:
            return p + q;
        case 2:
            return p > q ? p - q : q - p;
        case 3:
            return p * q;
        case 4:
            if (p > q) {
                return p / q;
            }
            // Here p is not above q. A running result can be 0, as after 5 - 5, and q / p would
            // then divide by zero.
            return p == 0.0f ? 0.0f : q / p;
        default:
            throw std::invalid_argument("operation code out of range");
    }
}

bool reachable(const std::array<float, 4>& numbers, float target) {
    // Must start in ascending order: next_permutation then passes through all 24 orders before it
    // returns false.
    std::array<int, 4> order{0, 1, 2, 3};
    do {
        const std::array<double, 4> row{numbers[order[0]], numbers[order[1]], numbers[order[2]],
                                        numbers[order[3]]};
        // Each code packs three operators, two bits apiece, lowest first: 27 is 01 10 11 in
        // binary, giving 3, 2, 1, that is /, *, -.
        for (int code = 0; code < 64; ++code) {
            const std::array<Operador, 3> ops{static_cast<Operador>(code & 3),
                                              static_cast<Operador>((code >> 2) & 3),
                                              static_cast<Operador>((code >> 4) & 3)};
            if (platform::equals_single(evaluate(row, ops), target)) {
                return true;
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

}  // namespace kiro::game

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

// The formulas a player can enter with four offered numbers, for the tests
// that play through a screen reader and must reach or miss a target.
namespace kiro::e2e {

// A formula of the four numbers: the keys that enter it, its text as the
// message line writes it, and its value worked from left to right.
struct Formula {
    QStringList keys;
    QString text;
    double value = 0;
};

// Every formula of the numbers, in every order with + - * / between them;
// `operator_keys` names the key of each operator, in that order.
inline std::vector<Formula> formulas(std::array<int, 4> numbers,
                                     const std::array<QString, 4>& operator_keys) {
    static const std::array<QString, 4> signs{QStringLiteral(" + "), QStringLiteral(" - "),
                                              QStringLiteral(" * "), QStringLiteral(" / ")};
    std::vector<Formula> all;
    std::sort(numbers.begin(), numbers.end());
    do {
        for (int code = 0; code < 64; ++code) {
            Formula f{{QString::number(numbers[0])}, QString::number(numbers[0]), 0};
            double value = numbers[0];
            for (int k = 0; k < 3; ++k) {
                const int op = (code >> (2 * k)) & 3;
                const int n = numbers[k + 1];
                value = op == 0 ? value + n : op == 1 ? value - n : op == 2 ? value * n : value / n;
                f.keys << operator_keys[op] << QString::number(n);
                f.text += signs[op] + QString::number(n);
            }
            f.value = value;
            all.push_back(f);
        }
    } while (std::next_permutation(numbers.begin(), numbers.end()));
    return all;
}

}  // namespace kiro::e2e

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/spoken.h"

namespace kiro::ui::spoken {

namespace {

// A formula that opens with an operator has SIGNO[0] set while VALOR[0] is still empty, so both
// slots are tested.
bool formula_empty(const game::Board& b) {
    return b.VALOR[0].empty() && !b.SIGNO[0];
}

std::string operator_word(game::Operador op) {
    // The message's operator text without its spaces: "+".
    const std::string_view text = game::operator_text(op);
    // Drops one character at each end, so " + " (size 3) gives substr(1, 1), "+"; the text must
    // carry exactly one space on each side.
    return std::string(text.substr(1, text.size() - 2));
}

}  // namespace

std::string deal(const game::Board& b) {
    std::string words = std::string(kJugada) + b.JUGADA;
    words += kPunto;
    words += kABuscar;
    words += b.ABUSCAR;
    words += kPunto;
    words += kNumeros;
    for (std::size_t i = 0; i < b.NUMERO.size(); ++i) {
        if (i > 0) {
            words += i + 1 == b.NUMERO.size() ? kY : kComa;
        }
        words += b.NUMERO[i].Caption;
    }
    return words;
}

std::string formula(const game::Board& b) {
    // Slots in the row's order, left to right; a play may start with an
    // operator, so a sign can stand before its number.
    std::string words;
    const auto add = [&words](std::string_view part) {
        if (!words.empty()) {
            words += ' ';
        }
        words += part;
    };
    for (std::size_t k = 0; k < b.VALOR.size(); ++k) {
        if (!b.VALOR[k].empty()) {
            add(b.VALOR[k]);
        }
        // The bound on k lets VALOR have more slots than SIGNO: a number past the last sign is
        // added alone.
        if (k < b.SIGNO.size() && b.SIGNO[k]) {
            add(operator_word(*b.SIGNO[k]));
        }
    }
    return words;
}

std::string verdict(const game::Board& b) {
    std::string words = b.MENSAJE;
    // A message that already ends in '!' takes only a space; others get ". " before the score.
    words += words.ends_with('!') ? " " : std::string(kPunto);
    words += kPuntaje;
    words += b.PUNTOS;
    return words;
}

std::string after_number(const game::Board& after) {
    if (!formula_empty(after)) {
        return formula(after);
    }
    if (after.Timer1.Enabled) {
        return {};
    }
    return verdict(after) + std::string(kPunto) + deal(after);
}

std::string after_operator(const game::Board& after) {
    return formula(after);
}

std::string after_clear(const game::Board& before, const game::Board& after) {
    // Tested on the earlier board, because erasing the only entry also leaves the later one empty.
    if (formula_empty(before)) {
        return after.MENSAJE;
    }
    std::string removed;
    // Finds the erased entry by comparing the boards slot by slot, number before sign, stopping at
    // the first difference: "2 + 5" against "2 +" matches at k = 0, then yields "5" at k = 1.
    for (std::size_t k = 0; k < before.VALOR.size() && removed.empty(); ++k) {
        if (before.VALOR[k] != after.VALOR[k]) {
            removed = before.VALOR[k];
        } else if (k < before.SIGNO.size() && before.SIGNO[k] != after.SIGNO[k]) {
            // Relies on a differing sign being one that `before` held, since it is dereferenced
            // there.
            removed = operator_word(*before.SIGNO[k]);
        }
    }
    std::string words = std::string(kBorrado) + removed;
    if (formula_empty(after)) {
        words += kFormulaVacia;
    } else {
        words += kQueda;
        words += formula(after);
    }
    return words;
}

}  // namespace kiro::ui::spoken

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/spoken.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/texts.h"
#include "game/variables.h"
#include "ui/main/level_items.h"

namespace kiro::ui::spoken {

namespace {

// Looks at the first number and the first sign only. Both are needed: a play that starts with an
// operator has SIGNO[0] set while VALOR[0] is still empty.
bool formula_empty(const game::Board& b) {
    return b.VALOR[0].empty() && !b.SIGNO[0];
}

// Indexed by the numeric value of game::Operador, so the words must stay in that enum's order, as
// must the symbols in operator_picture.
constexpr std::array<std::string_view, 4> kOperatorWords{"MAS", "MENOS", "POR", "ENTRE"};

std::string_view operator_word(game::Operador op) {
    // at() throws std::out_of_range for a value past the table instead of reading beyond it.
    return kOperatorWords.at(static_cast<std::size_t>(op));
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// One word of a shown text as it is said.
std::string said(std::string_view word) {
    // Matched against the whole word, so a lone "-" becomes MENOS here while "-5" falls through to
    // the sign handling below.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> symbols{{
        {"+", "MAS"},
        {"-", "MENOS"},
        {"*", "POR"},
        {"/", "ENTRE"},
        {"=", "ES"},
    }};
    for (const auto& [symbol, name] : symbols) {
        if (word == symbol) {
            return std::string(name);
        }
    }
    std::string out;
    // The sign comes off before the point is looked at: "-.5" gives "MENOS " and leaves ".5",
    // which the next step can then recognise and turn into "0.5". A dash before anything but a
    // digit or a point stays as it is.
    if (word.size() > 1 && word.front() == '-' && (is_digit(word[1]) || word[1] == '.')) {
        out = "MENOS ";
        word.remove_prefix(1);
    }
    if (word.size() > 1 && word.front() == '.' && is_digit(word[1])) {
        out += '0';
    }
    out += word;
    return out;
}

// "3, 1, 5 Y 2"
std::string listed(const std::vector<std::string>& items) {
    std::string words;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // The separator goes before an item, so the last one gets " Y " and a single item gets
            // none: two items read "5 Y 4".
            words += i + 1 == items.size() ? kY : kComa;
        }
        words += items[i];
    }
    return words;
}

std::vector<std::string> dealt(const game::Board& b) {
    std::vector<std::string> numbers;
    for (const auto& n : b.NUMERO) {
        numbers.push_back(n.Caption);
    }
    return numbers;
}

}  // namespace

std::string words(std::string_view shown) {
    std::string out;
    std::size_t start = 0;
    // With <= an empty last word still counts, so a trailing space is kept, and an empty text
    // passes once and gives an empty result. A failed find is clamped to the size, which makes the
    // next start size + 1 and ends the loop.
    while (start <= shown.size()) {
        const std::size_t end = std::min(shown.find(' ', start), shown.size());
        if (start > 0) {
            out += ' ';
        }
        out += said(shown.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Read from the controls' Enabled flags, not from a state of its own: one enabled button in either
// row is enough. The state and refusal texts fall back to how_to_start when there is none.
bool in_game(const game::Board& b) {
    const auto on = [](const auto& control) { return control.Enabled; };
    return std::any_of(b.NUMERO.begin(), b.NUMERO.end(), on) ||
           std::any_of(b.OPERADOR.begin(), b.OPERADOR.end(), on);
}

std::string deal(const game::Board& b) {
    std::string words = std::string(kJugada) + b.JUGADA;
    words += kPunto;
    words += kABuscar;
    // Qualified because the local string `words` hides the function of that name.
    words += spoken::words(b.ABUSCAR);
    words += kPunto;
    words += kNumeros;
    words += listed(dealt(b));
    return words;
}

std::string formula(const game::Board& b) {
    // Slots in the row's order, left to right; a play may start with an
    // operator, so a sign can stand before its number.
    std::string words;
    // Puts a space only between parts, so an empty row gives an empty string and a leading
    // operator has no space before it.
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
        // The bound check lets the row of signs be shorter than the row of numbers.
        if (k < b.SIGNO.size() && b.SIGNO[k]) {
            add(operator_word(*b.SIGNO[k]));
        }
    }
    return words;
}

std::string verdict(const game::Board& b) {
    std::string words = spoken::words(b.MENSAJE);
    // A message ending in "!" already closes its sentence and takes just a space; any other gets a
    // full stop first.
    words += words.ends_with('!') ? " " : std::string(kPunto);
    words += kPuntaje;
    words += spoken::words(b.PUNTOS);
    return words;
}

std::string after_number(const game::Board& after) {
    // A formula still standing means the play goes on, so it is all that is said.
    if (!formula_empty(after)) {
        return formula(after);
    }
    if (after.Timer1.Enabled) {
        return {};
    }
    // The verdict ends on the bare score, so the stop is added here before the deal.
    return verdict(after) + std::string(kPunto) + deal(after);
}

std::string after_operator(const game::Board& after) {
    return formula(after);
}

std::string after_clear(const game::Board& before, const game::Board& after) {
    // Tested on the board before CLEAR: with nothing there to take away, the message line already
    // says so.
    if (formula_empty(before)) {
        return after.MENSAJE;
    }
    std::string removed;
    // Stops at the first slot that differs. From "2 MAS 5" to "2 MAS", slot 0 is equal in number
    // and sign, and slot 1 has "5" against an empty text, so "5" is what was removed.
    for (std::size_t k = 0; k < before.VALOR.size() && removed.empty(); ++k) {
        if (before.VALOR[k] != after.VALOR[k]) {
            removed = before.VALOR[k];
        } else if (k < before.SIGNO.size() && before.SIGNO[k] != after.SIGNO[k]) {
            // Reading the old sign relies on CLEAR only taking signs away: if one appeared in
            // `after` alone, `before` would have no value here.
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

std::string how_to_start() {
    const auto key = [](int n) { return std::string(kTecla) + std::to_string(n) + ' '; };
    std::string words;
    // Each level ends with a comma, so the help key can follow directly. Keys and names come from
    // the level table, so a level added there is spoken too.
    for (const layout::LevelItem& level : layout::kLevelItems) {
        words += key(level.function_key);
        words += level.named;
        words += kComa;
    }
    return words + key(layout::kAyudaKey) + std::string(kAyuda);
}

std::string state(const game::Board& b, std::string_view last_score) {
    if (!in_game(b)) {
        std::string words;
        if (!last_score.empty()) {
            words = std::string(kUltimoPuntaje) + spoken::words(last_score) + std::string(kPunto);
        }
        return words + how_to_start();
    }
    // The dealt numbers not yet in the formula; the deal's are all different.
    std::vector<std::string> left = dealt(b);
    // Unused slots are empty texts that match no caption and so remove nothing. With 1, 3, 5 and 4
    // dealt and 1 and 3 used, 5 and 4 are left, still in the deal's order.
    for (const std::string& used : b.VALOR) {
        if (const auto at = std::find(left.begin(), left.end(), used); at != left.end()) {
            left.erase(at);
        }
    }
    std::string words = std::string(kJugada) + b.JUGADA + std::string(kDe) +
                        std::to_string(game::kPlaysPerGame) + std::string(kPunto);
    words += kABuscar;
    words += spoken::words(b.ABUSCAR);
    words += kPunto;
    // The verb agrees with the count: "QUEDA 4" but "QUEDAN 5 Y 4".
    words += left.size() == 1 ? kQuedaUno : kQuedan;
    words += listed(left);
    words += kPunto;
    words += kFormula;
    words += formula_empty(b) ? std::string(kVacia) : formula(b);
    words += kPunto;
    words += kPuntaje;
    words += spoken::words(b.PUNTOS);
    // A plain stop, not kPunto, so the utterance has no trailing space.
    words += '.';
    return words;
}

std::string refused_number(const game::Board& b, std::string_view number) {
    if (!in_game(b)) {
        return how_to_start();
    }
    // Compared as text with the captions, so the number must be written just as its button shows
    // it: "04" would not match "4".
    const bool dealt_here = std::any_of(b.NUMERO.begin(), b.NUMERO.end(),
                                        [&](const auto& n) { return n.Caption == number; });
    return dealt_here ? std::string(kFaltaUnOperador)
                      : std::string(number) + std::string(kNoEstaEnLaJugada);
}

std::string refused_operator(const game::Board& b) {
    return in_game(b) ? std::string(kFaltaUnNumero) : how_to_start();
}

std::string refused_clear(const game::Board& b) {
    return in_game(b) ? std::string(game::texts::kNadaQueBorrar) : how_to_start();
}

}  // namespace kiro::ui::spoken

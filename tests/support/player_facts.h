// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// What the player is promised, written down apart from the program so that
// tests can hold the program to it: each fact once, here, and every other
// test reads this or the program's own constant. Plain C++, for core tests;
// what only a window shows is in window_facts.h.
namespace kiro::test_support {

// The plays to a game, at every level.
inline constexpr int kPlaysPerGame = 5;

// A level as the player meets it, one row each: its numbers and points, and
// the menu item that starts it. A new level is a row here, its key and name
// in kHowToStart and its points on the help's two lines below.
struct LevelFacts {
    std::string_view nivel;
    std::array<int, 4> factors;  // AA is drawn from 1 to factors[0], and so on
    int right;                   // points for a right formula
    int wrong;                   // points lost for a wrong one
    std::string_view item;       // its menu item, & before the access key
    std::string_view key;        // the item's key, as a key sequence writes it
};
inline constexpr auto kLevelFacts = std::to_array<LevelFacts>({
    {"1", {4, 5, 6, 4}, 10, 3, "&JUGAR NIVEL NOVATO", "F2"},
    {"2", {9, 9, 9, 9}, 15, 5, "JUGAR &NIVEL AVANZADO", "F3"},
});

// What a listener hears between games of how to start one: a key and a name
// for each level, then the help's.
inline constexpr std::string_view kHowToStart = "F2 NOVATO, F3 AVANZADO, F1 AYUDA";

// The help text's lines of points, each level's in turn: for a right formula,
// and for a wrong one, the text's last line.
inline constexpr std::string_view kHelpRewards = "NOVATO ...  +10 Ptos.   EXPERTO ... +15 Ptos.";
inline constexpr std::string_view kHelpPenalties =
    "NOVATO ...    - 3 Ptos.   EXPERTO ...   - 5 Ptos.";

// The marquee's text, with its nine leading spaces; the message line shows 70
// characters of it at a time.
inline constexpr std::string_view kMarqueeText =
    "         NO UTILIZAR ESTE JUEGO A MENOS QUE SU COEFICIENTE INTELECTUAL SEA MAYOR QUE EL "
    "DIAMETRO DE SU CINTURA .....";
// The warning as a listener hears it: the text without its spaces around.
inline constexpr std::string_view kMarqueeWarning = kMarqueeText.substr(9);

// The colours of a spark's trail points 0 to 9 in each palette: yellow-orange,
// blue, magenta.
struct Shade {
    int red, green, blue;
};
using Palette = std::array<Shade, 10>;
inline constexpr std::array<Palette, 3> kSparkPalettes{{
    {{{250, 250, 0},
      {250, 200, 0},
      {190, 160, 0},
      {190, 150, 0},
      {180, 140, 0},
      {180, 130, 0},
      {170, 120, 0},
      {170, 100, 0},
      {160, 90, 0},
      {160, 80, 0}}},
    {{{100, 100, 250},
      {90, 90, 230},
      {80, 80, 210},
      {70, 70, 180},
      {50, 50, 150},
      {30, 30, 130},
      {20, 20, 90},
      {10, 10, 70},
      {0, 0, 40},
      {0, 0, 20}}},
    {{{250, 0, 250},
      {250, 0, 250},
      {190, 0, 190},
      {190, 0, 190},
      {180, 0, 180},
      {180, 0, 180},
      {170, 0, 170},
      {170, 0, 170},
      {160, 0, 160},
      {160, 0, 160}}},
}};

}  // namespace kiro::test_support

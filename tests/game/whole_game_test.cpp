// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/deal.h"
#include "game/texts.h"
#include "tests/game/game_fixture.h"
#include "tests/support/number_locales.h"
#include "tests/support/player_facts.h"

namespace kiro::game::testing {
namespace {

using test_support::PrintTo;

// Plays whole five-play games through the board's clicks with every deal scripted, and holds the
// messages, scores and closing box to a table. A game's draws are all queued before it starts;
// then each play's clicks are checked against its row while the later deals draw from the same
// queue. The last play opens the box, and the board as it stood then is checked before the one
// left after the box is dismissed. Each game runs once in each number locale.
struct Play {
    Numbers numbers;
    // One set of operation codes per attempt at a target, in drawing order, the last being the
    // accepted one. For 2, 3, 5, 1 the codes 4, 1, 1 give no whole target, so 3, 3, 3 follows and
    // gives 2 * 3 * 5 * 1 = 30.
    std::vector<Codes> passes;
    const char* target;
    const char* clicks;
    std::string_view mensaje;
    // The running score after this play, not the points it earned. The last row's text must parse
    // as a whole number, because repeated plays count on from it.
    const char* puntos;
};

// A game told play by play; a game of more plays than its table plays the
// table's last one again until its end.
struct WholeGame {
    const char* name;
    const char* level;
    // Needs at least one play, since the test calls back() without checking for an empty table.
    std::vector<Play> plays;
};

constexpr std::string_view kRight = texts::kBuenaRespuesta;
constexpr std::string_view kInvalid = texts::kJugadaInvalida;
// Formulas run left to right without precedence: 3 + 5 = 8, 8 * 2 = 16, 16 - 4 = 12. The 9 comes
// from codes 3, 2, 2 on the same numbers: 3 * 5 - 2 - 4.
constexpr std::string_view kWrong9 = "3 + 5 * 2 - 4 = 12 ... TU ESTABAS BUSCANDO 9";

// C takes back one entry, so "3 + C + 1 * 5 - 2" stands as 3 + 1 * 5 - 2 = 18. The invalid plays
// here use a number twice and cost as much as a wrong formula: 17 falls to 14 at novice level.
const WholeGame kGames[] = {
    {"NoviceMixed",
     "1",
     {
         {{3, 1, 5, 2}, {{1, 3, 2}}, "18", "3 + C + 1 * 5 - 2", kRight, "10"},
         {{1, 2, 3, 4}, {{1, 2, 3}}, "0", "1 + 2 - 3 * 4", kRight, "20"},
         {{3, 5, 2, 4}, {{3, 2, 2}}, "9", "3 + 5 * 2 - 4", kWrong9, "17"},
         {{1, 5, 2, 3}, {{1, 1, 1}}, "11", "5 + 2 * 3 - 5", kInvalid, "14"},
         {{2, 3, 5, 1},
          {{4, 1, 1}, {3, 3, 3}},
          "30",
          "2 / 3 + 5 - 1",
          "2 / 3 + 5 - 1 = 4.66666666666667 ... TU ESTABAS BUSCANDO 30",
          "11"},
     }},
    {"NoviceBelowZero",
     "1",
     {
         {{3, 5, 2, 4}, {{3, 2, 2}}, "9", "3 + 5 * 2 - 4", kWrong9, "-3"},
         {{3, 5, 2, 4}, {{3, 2, 2}}, "9", "3 + 5 * 2 - 4", kWrong9, "-6"},
         {{3, 5, 2, 4}, {{3, 2, 2}}, "9", "3 + 5 * 2 - 4", kWrong9, "-9"},
         {{3, 5, 2, 4}, {{3, 2, 2}}, "9", "3 + 3 * 2 - 4", kInvalid, "-12"},
         {{3, 5, 2, 4}, {{3, 2, 2}}, "9", "3 + 5 * 2 - 2", kInvalid, "-15"},
     }},
    {"Advanced",
     "2",
     {
         {{3, 7, 6, 1}, {{4, 3, 1}}, "15", "7 / 3 * 6 + 1", kRight, "15"},
         {{1, 8, 7, 9}, {{1, 4, 4}}, "7", "9 - 8 + 7 - 1", kRight, "30"},
         {{2, 6, 7, 3},
          {{1, 1, 1}},
          "18",
          "2 / 6 * 7 * 3",
          "2 / 6 * 7 * 3 = 7 ... TU ESTABAS BUSCANDO 18",
          "25"},
         // The first codes build 3, which no formula of 1, 3, 8, 5 reaches.
         {{1, 3, 8, 5}, {{1, 4, 2}, {1, 1, 1}}, "17", "1 + 3 C C + 3 + 8 C 8 + 5", kRight, "40"},
         {{9, 8, 7, 6}, {{3, 3, 3}}, "3024", "9 * 8 * 7 * 7", kInvalid, "35"},
     }},
    {"AdvancedAllRight",
     "2",
     {
         {{9, 8, 7, 6}, {{3, 3, 3}}, "3024", "6 * 7 * 8 * 9", kRight, "15"},
         {{3, 1, 5, 2}, {{1, 3, 2}}, "18", "3 + 1 * 5 - 2", kRight, "30"},
         {{1, 2, 3, 4}, {{1, 2, 3}}, "0", "1 + 2 - 3 * 4", kRight, "45"},
         {{2, 6, 7, 3}, {{4, 3, 3}}, "63", "6 / 2 * 7 * 3", kRight, "60"},
         {{5, 4, 9, 1}, {{2, 1, 4}}, "10", "5 - 4 + 9 / 1", kRight, "75"},
     }},
};

// Each game in every locale: its messages and final box read the same.
class WholeGames : public GameTestInLocales<WholeGame> {};

TEST_P(WholeGames, EveryPlayToTheFinalBox) {
    const WholeGame& g = table_row();
    const auto plays = static_cast<std::size_t>(test_support::kPlaysPerGame);
    ASSERT_LE(g.plays.size(), plays);
    const Play& last = g.plays.back();
    const auto play_at = [&](std::size_t i) -> const Play& {
        return g.plays[std::min(i, g.plays.size() - 1)];
    };
    const auto promised =
        std::find_if(test_support::kLevelFacts.begin(), test_support::kLevelFacts.end(),
                     [&](const auto& facts) { return facts.nivel == g.level; });
    ASSERT_NE(promised, test_support::kLevelFacts.end());
    // Points for each repeat of the last row; a repeat has the same deal and clicks, so it is
    // right or wrong as that row was.
    const int again = last.mensaje == kRight ? promised->right : -promised->wrong;
    // The score after play i, counted from 0.
    const auto puntos_at = [&](std::size_t i) {
        // The subtraction is unsigned and is reached only when i + 1 is at least the table's size,
        // so it can't wrap. A two-play novice table ending right at 20 would give 20 + (5 - 2) *
        // 10 = 50 for i = 4.
        return i + 1 < g.plays.size()
                   ? std::string(g.plays[i].puntos)
                   : std::to_string(std::stoi(last.puntos) +
                                    static_cast<int>(i + 1 - g.plays.size()) * again);
    };
    for (std::size_t i = 0; i < plays; ++i) {
        // Every deal is queued before the game starts, because starting it already draws the first
        // one and a play's clicks bring on the next.
        script(g.level, play_at(i).numbers, play_at(i).passes);
    }
    NUEVO_JUEGO(game, g.level);
    for (std::size_t i = 0; i < plays; ++i) {
        const Play& p = play_at(i);
        SCOPED_TRACE("play " + std::to_string(i + 1));
        ASSERT_EQ(game.board.JUGADA, std::to_string(i + 1));
        ASSERT_EQ(game.board.ABUSCAR, p.target);
        for (int n = 0; n < 4; ++n) {
            ASSERT_EQ(game.board.NUMERO[n].Caption, std::to_string(p.numbers[n]));
        }
        EXPECT_EQ(box.shown, 0u);
        play(p.clicks);
        EXPECT_EQ(game.board.MENSAJE, p.mensaje);
        // After the last play the box has come and gone and the score is back to 0, so that score
        // is checked on the box's board below.
        if (i + 1 < plays) {
            EXPECT_EQ(game.board.PUNTOS, puntos_at(i));
        }
        EXPECT_TRUE(invariants_hold(game));
    }
    // A leftover value would mean that some deal drew less than its script, for example by
    // accepting an earlier pass.
    EXPECT_EQ(random.remaining(), 0u);

    // While the box is open.
    ASSERT_EQ(box.shown, 1u);
    const std::string score = puntos_at(plays - 1);
    EXPECT_EQ(box.prompt, "FIN DEL JUEGO, SU PUNTAJE ES DE " + score);
    const Board& open = box.board_shown;
    EXPECT_EQ(open.PUNTOS, score);
    EXPECT_EQ(open.JUGADA, std::to_string(test_support::kPlaysPerGame));
    EXPECT_EQ(open.ABUSCAR, last.target);
    EXPECT_EQ(open.MENSAJE, last.mensaje);
    EXPECT_EQ(row(open), "_______");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(open.NUMERO[i].Caption, std::to_string(last.numbers[i]));
        EXPECT_FALSE(open.NUMERO[i].Enabled);
        EXPECT_FALSE(open.OPERADOR[i].Enabled);
    }
    EXPECT_FALSE(open.LIMPIA.Enabled);
    EXPECT_FALSE(open.Timer1.Enabled);
    EXPECT_FALSE(open.Timer2.Enabled);

    // After it is dismissed: only the counters and the marquee change.
    Board after = open;
    after.PUNTOS = "0";
    after.JUGADA = "00";
    after.ABUSCAR = "00";
    after.Timer1.Enabled = true;
    // Comparing whole boards makes a change to any other compared field fail too, such as the
    // message, which must outlast the box.
    EXPECT_EQ(game.board, after);
    EXPECT_EQ(game.vars.XPUNTOS, 0);
    EXPECT_TRUE(invariants_hold(game));
}

// Four games in three locales make twelve runs, named like NoviceMixed_es_ES_UTF_8. A decimal
// comma in 4.66666666666667 would fail the Spanish and German ones.
INSTANTIATE_TEST_SUITE_P(Games, WholeGames, test_support::in_number_locales(kGames),
                         test_support::RowInLocaleName());

}  // namespace
}  // namespace kiro::game::testing

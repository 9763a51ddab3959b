// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/animation.h"
#include "game/deal.h"
#include "game/game.h"
#include "game/message_box.h"
#include "tests/support/player_facts.h"
#include "tests/support/scripted_random.h"

namespace kiro::game {
namespace {

// Drives the two animations by calling their timer handlers directly, so no real time passes.
// Timer1_Timer turns vars.TEXTO by one character and shows up to its first 70 characters in
// board.MENSAJE, while Timer2_Timer advances vars.HORA_NUM and lights the matching entry of
// board.HORA. The position of both lives in Variables, so load_animation has to fill those before
// the first step, and the expected text or frame follows from the number of handler calls.
const std::string kText(test_support::kMarqueeText);

struct Animation : ::testing::Test {
    game::Board board;
    game::Variables vars;
    void SetUp() override { load_animation(vars); }
};

TEST_F(Animation, LoadSetsTheMarqueeTextAndTheFirstFrame) {
    EXPECT_EQ(vars.TEXTO, kText);
    EXPECT_EQ(kText.size(), 116u);
    EXPECT_EQ(vars.HORA_NUM, 0);
    EXPECT_EQ(board.MENSAJE, "");
    for (bool visible : board.HORA) {
        EXPECT_FALSE(visible);
    }
}

TEST_F(Animation, FirstMarqueeStepShowsSeventyCharactersFromTheSecond) {
    Timer1_Timer(board, vars);
    EXPECT_EQ(board.MENSAJE,
              "        NO UTILIZAR ESTE JUEGO A MENOS QUE SU COEFICIENTE INTELECTUAL ");
    EXPECT_EQ(board.MENSAJE.size(), 70u);
    EXPECT_EQ(vars.TEXTO.size(), 116u);
}

TEST_F(Animation, MarqueeWrapsTheEndOfTheTextIntoItsStart) {
    // After 100 steps the shown part runs from the end of the text into its start.
    for (int step = 0; step < 100; ++step) {
        Timer1_Timer(board, vars);
    }
    // After 100 steps 16 of the 116 characters are left before the end, "SU CINTURA .....", and
    // the first 54 of the text fill the line up to 70.
    EXPECT_EQ(board.MENSAJE,
              "SU CINTURA .....         NO UTILIZAR ESTE JUEGO A MENOS QUE SU COEFICI");
}

TEST_F(Animation, MarqueeIsBackAtTheStartAfter116Steps) {
    for (int step = 1; step <= 116; ++step) {
        Timer1_Timer(board, vars);
        // Checked at each step, so a text that came back early, say after 58 steps of two
        // characters, fails too.
        ASSERT_EQ(vars.TEXTO == kText, step == 116) << "step " << step;
    }
    EXPECT_EQ(board.MENSAJE, kText.substr(0, 70));
}

TEST_F(Animation, ShortTextIsShownWhole) {
    // Shorter than the 70 characters of the line: the text is turned as usual, then shown once,
    // neither padded nor repeated.
    vars.TEXTO = "ABC";
    Timer1_Timer(board, vars);
    EXPECT_EQ(board.MENSAJE, "BCA");
}

// The window names the message line after the whole warning while it
// scrolls, and reads a verdict out when one replaces it.
TEST_F(Animation, MarqueeShowsFromItsFirstStepUntilAVerdictOrAGameReplacesIt) {
    EXPECT_FALSE(marquee_showing(board, vars)) << "before the first step the line is empty";
    Timer1_Timer(board, vars);
    EXPECT_TRUE(marquee_showing(board, vars));
    board.MENSAJE = "FIN DEL JUEGO";  // what the line shows when a game has just ended
    EXPECT_FALSE(marquee_showing(board, vars));
    Timer1_Timer(board, vars);
    EXPECT_TRUE(marquee_showing(board, vars));
    board.Timer1.Enabled = false;  // a game runs
    EXPECT_FALSE(marquee_showing(board, vars));
}

TEST_F(Animation, ClockFramesFollowOneAnotherWithExactlyOneVisible) {
    // The number is advanced before the frame is shown, so from 0 the first tick lights frame 1,
    // and frame 0 first appears on the eighth tick.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 0, 1, 2};
    for (int frame : expected) {
        Timer2_Timer(board, vars);
        ASSERT_EQ(vars.HORA_NUM, frame);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(board.HORA[i], i == frame) << "frame " << frame << ", HORA(" << i << ")";
        }
    }
}

TEST_F(Animation, NewGamesAndGameOverResetNeitherAnimation) {
    test_support::ScriptedRandom random;
    struct NoBox : game::MessageBox {
        void show(const std::string&) override {}
    } box;
    game::Game game(random, box);
    game.vars = vars;
    for (int step = 0; step < 3; ++step) {
        Timer1_Timer(game.board, game.vars);
        Timer2_Timer(game.board, game.vars);
    }
    // Numbers 1, 2, 3, 4 and three additions: the first deal is accepted at once.
    random.push_draw(1, 4);
    random.push_draw(2, 5);
    random.push_draw(3, 6);
    random.push_draw(4, 4);
    for (int i = 0; i < 3; ++i) {
        random.push_draw(1, 4);
    }
    game::NUEVO_JUEGO(game, "1");
    ASSERT_EQ(random.remaining(), 0u);
    EXPECT_EQ(game.board.MENSAJE, "");
    EXPECT_TRUE(game.board.HORA[3]) << "the last frame stays shown";

    Timer2_Timer(game.board, game.vars);
    EXPECT_EQ(game.vars.HORA_NUM, 4);
    EXPECT_TRUE(game.board.HORA[4]);
    EXPECT_FALSE(game.board.HORA[3]);

    Timer1_Timer(game.board, game.vars);
    // Three steps ran before the new game and this is the fourth, so the line starts at index 4; a
    // text reset by the game would start at index 1.
    EXPECT_EQ(game.board.MENSAJE, (kText + kText).substr(4, 70));
}

}  // namespace
}  // namespace kiro::game

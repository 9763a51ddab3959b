// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#include "game/board.h"
#include "game/variables.h"

// The two timer-driven animations of the main window, as plain steps on the
// board and the game variables.
namespace kiro::game {

inline constexpr std::string_view kMarquee =
    "         NO UTILIZAR ESTE JUEGO A MENOS QUE SU COEFICIENTE INTELECTUAL SEA MAYOR QUE EL "
    "DIAMETRO DE SU CINTURA .....";

// How many characters of TEXTO the message line shows at a time.
inline constexpr std::size_t kMarqueeShown = 70;

inline constexpr int kTimer1Interval = 150;  // ms, marquee
inline constexpr int kTimer2Interval = 500;  // ms, clock

// Sets TEXTO to the marquee text and HORA_NUM to 0, as the window's load does.
void load_animation(Variables& vars);

// Marquee step: rotates TEXTO one character to the left, then shows its start.
void Timer1_Timer(Board& board, Variables& vars);

// Whether the message line shows the scrolling warning: the marquee runs and
// its last step is still what the line shows, not a verdict written since.
bool marquee_showing(const Board& board, const Variables& vars);

// Clock step: the next of the eight frames becomes the only visible one.
void Timer2_Timer(Board& board, Variables& vars);

}  // namespace kiro::game

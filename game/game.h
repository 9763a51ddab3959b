// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/board.h"
#include "game/message_box.h"
#include "game/variables.h"
#include "platform/random.h"

namespace kiro::game {

// The board, the variables and the collaborators the rules need.
struct Game {
    Game(platform::Random& random, MessageBox& box) : random(random), box(box) {}

    Board board;
    Variables vars;
    platform::Random& random;
    MessageBox& box;
};

}  // namespace kiro::game

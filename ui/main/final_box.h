// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "game/game.h"
#include "game/message_box.h"

class QWidget;

namespace kiro::ui {

// KIRO's end-of-game box, modal over the window. Before it opens the window
// renders the board, so that it shows the state the box reports on, with
// both timers stopped; once the box is dismissed, `dismissed` runs.
class FinalBox final : public game::MessageBox {
  public:
    FinalBox(QWidget& window, const game::Game& game, std::function<void()> render,
             std::function<void()> dismissed);
    void show(const std::string& prompt) override;

  private:
    QWidget& window_;
    const game::Game& game_;
    std::function<void()> render_;
    std::function<void()> dismissed_;
};

}  // namespace kiro::ui

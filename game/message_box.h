// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kiro::game {

// The end-of-game message box, modal: returns when the player dismisses it.
class MessageBox {
  public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& prompt) = 0;
};

}  // namespace kiro::game

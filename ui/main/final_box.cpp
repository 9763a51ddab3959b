// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/final_box.h"

#include <QString>
#include <utility>

#include "platform/qt/message_box.h"
#include "ui/main/spoken.h"

namespace kiro::ui {

FinalBox::FinalBox(QWidget& window, const game::Game& game, std::function<void()> render,
                   std::function<void()> dismissed)
    : window_(window), game_(game), render_(std::move(render)), dismissed_(std::move(dismissed)) {}

void FinalBox::show(const std::string& prompt) {
    render_();
    // The last verdict, heard as the box's name before its prompt: an
    // announcement of its own would be cut short by the box opening at once.
    platform::qt::show_message_box(&window_, QString::fromStdString(prompt),
                                   QString::fromStdString(spoken::verdict(game_.board)));
    dismissed_();
}

}  // namespace kiro::ui

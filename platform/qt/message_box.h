// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include <QString>

class QWidget;

namespace kiro::platform::qt {

inline constexpr std::string_view kMessageBoxTitle = "KIRO";

// A modal box with the prompt and one OK button, titled "KIRO"; returns once
// the player has dismissed it. A screen reader calls the box `spoken_name`
// where one is given, and reads the prompt after it as the box opens.
void show_message_box(QWidget* parent, const QString& prompt,
                      const QString& spoken_name = QString());

}  // namespace kiro::platform::qt

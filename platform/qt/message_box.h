#pragma once

#include <QString>

class QWidget;

namespace kiro::platform::qt {

inline constexpr char kMessageBoxTitle[] = "KIRO";

// A modal box with the prompt and one OK button, titled "KIRO"; returns once
// the player has dismissed it.
void show_message_box(QWidget* parent, const QString& prompt);

}  // namespace kiro::platform::qt

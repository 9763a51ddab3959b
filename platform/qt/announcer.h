// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace kiro::platform::qt {

// Has a screen reader say something at once, without moving the keyboard
// focus. From Qt 6.8 on this is Qt's own announcement, made by the focused
// control of `speaker`'s window (by `speaker` while none has the focus).
// Qt 6.4 has none, and Orca 43 speaks no change of an unfocused control but
// does speak a notification shown anew: an invisible one beside `speaker` is
// shown again with the words as its name, and Orca says its role before them.
class Announcer {
  public:
    // Assertive words cut short whatever the reader is saying; polite ones
    // wait for it, as the formula so far waits for the key's echo. Qt 6.4
    // has no politeness: there all are said at once.
    enum class Politeness { polite, assertive };

    explicit Announcer(QWidget& speaker);

    // Nothing is said for no words.
    void say(const QString& words, Politeness politeness = Politeness::assertive);

  private:
    QWidget& speaker_;
    [[maybe_unused]] QWidget* notice_ = nullptr;
};

}  // namespace kiro::platform::qt

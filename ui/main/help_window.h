// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace kiro::ui {

// AYUDA: the rules in one editable text box. It has no owner and deletes
// itself when closed, so the next help command shows the text afresh. A
// screen reader reads it as a window with its title.
class HelpWindow final : public QWidget {
    Q_OBJECT

  public:
    HelpWindow();

  protected:
    void changeEvent(QEvent* event) override;
    // Escape closes the window, as its close box does.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void make_legible();
    void fit_font();

    QPlainTextEdit* Text1;
};

}  // namespace kiro::ui

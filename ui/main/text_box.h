// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

namespace kiro::ui {

// An editable multi-line text box that holds at most kMaxLength characters,
// however text comes in (typing, paste, drop, an input method, an assistive
// tool): what fits is kept, the rest dropped. Qt lays out a changed paragraph
// whole, so the limit is what keeps a key press quick and the memory small;
// the layouts are kept between changes, so a cursor blink does not lay
// anything out again.
class TextBox final : public QPlainTextEdit {
  public:
    static constexpr int kMaxLength = 32767;

    explicit TextBox(QWidget* parent);

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    // How many characters may still go in, in place of the selection.
    int room() const;
    void keep_layouts(int position, int added);
    void restart_history();
    void count_history(int removed, int added);

    // The characters changed that the undo history may gather, a few of the
    // box's fill, before it starts afresh.
    static constexpr int kHistoryLength = 8 * kMaxLength;
    int history_ = 0;
    bool restart_pending_ = false;
};

}  // namespace kiro::ui

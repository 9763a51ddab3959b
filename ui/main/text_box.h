#pragma once

#include <QPlainTextEdit>

namespace kiro::ui {

// An editable multi-line text box that holds at most kMaxLength characters:
// a paste, a drop, typing or an input method adds what fits and drops the
// rest. Qt lays out a changed paragraph whole, so the limit is what keeps a
// key press quick and the memory small whatever is pasted; the layouts are
// kept between changes, so a cursor blink does not lay anything out again.
class TextBox final : public QPlainTextEdit {
  public:
    static constexpr int kMaxLength = 32767;

    explicit TextBox(QWidget* parent);

  protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    // How many characters may still go in, in place of the selection.
    int room() const;
    void keep_layouts(int position, int added);
};

}  // namespace kiro::ui

#include "ui/main/text_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

namespace kiro::ui {

namespace {

// The first `count` characters of the text, never half of a surrogate pair.
QString first(const QString& text, int count) {
    if (count <= 0) {
        return QString();
    }
    if (count < text.size() && text.at(count - 1).isHighSurrogate()) {
        --count;
    }
    return text.left(count);
}

// Whether a key press would type into the box, as the box's own handling
// reads it; with Ctrl it is a command (Ctrl+A selects all).
bool types_text(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        return false;
    }
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        return true;
    }
    const QString text = event.text();
    return !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t'));
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { keep_layouts(position, added); });
}

int TextBox::room() const {
    const QTextCursor cursor = textCursor();
    const int held = document()->characterCount() - 1;  // less the closing paragraph mark
    return kMaxLength - held + (cursor.selectionEnd() - cursor.selectionStart());
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText() || source->text().size() <= room()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData fits;
    fits.setText(first(source->text(), room()));
    QPlainTextEdit::insertFromMimeData(&fits);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (types_text(*event) && room() < std::max<int>(1, int(event->text().size()))) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const int fits = room() + event->replacementLength();
    if (commit.size() <= fits) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent trimmed(event->preeditString(), event->attributes());
    trimmed.setCommitString(first(commit, fits), event->replacementStart(),
                            event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&trimmed);
}

// A text layout drops its glyphs after each layout unless told to keep them,
// and drawing the cursor then works out the whole paragraph again: on every
// blink, for a long paragraph most of a core.
void TextBox::keep_layouts(int position, int added) {
    for (QTextBlock block = document()->findBlock(position);
         block.isValid() && block.position() <= position + added; block = block.next()) {
        block.layout()->setCacheEnabled(true);
    }
}

}  // namespace kiro::ui

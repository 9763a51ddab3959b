// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/text_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace kiro::ui {

namespace {

// Characters the document holds, less its closing paragraph mark.
int held(const QTextDocument& document) {
    return document.characterCount() - 1;
}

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

// Every change of the document reaches its layout before anything is laid
// out, whatever made it, so the limit that holds for every way in is kept
// here: what was just added is cut back to what fits before a character of
// the excess is laid out. Typing, a paste, a drop and an input method stop
// at the limit before they change anything, so what reaches this cut is an
// assistive tool's insert or replace; the cut leaves no undo history, since
// undoing it alone would bring the excess back.
class LimitedLayout final : public QPlainTextDocumentLayout {
  public:
    LimitedLayout(QTextDocument* document, int limit)
        : QPlainTextDocumentLayout(document), limit_(limit) {}

    void documentChanged(int from, int removed, int added) override {
        if (trimming_) {
            return;  // the cut's own change, laid out below as part of the whole
        }
        QTextDocument& text = *document();
        const int excess = held(text) - limit_;
        if (excess > 0 && added > 0) {
            const int end = std::min(from + added, held(text));
            int start = std::max(from, end - excess);
            if (start > from && text.characterAt(start).isLowSurrogate()) {
                --start;
            }
            trimming_ = true;
            QTextCursor cut(&text);
            cut.setPosition(start);
            cut.setPosition(end, QTextCursor::KeepAnchor);
            cut.removeSelectedText();
            text.clearUndoRedoStacks();
            trimming_ = false;
            added -= end - start;
        }
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
    }

  private:
    int limit_;
    bool trimming_ = false;
};

}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    auto* text = new QTextDocument(this);
    text->setDocumentLayout(new LimitedLayout(text, kMaxLength));
    setDocument(text);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                keep_layouts(position, added);
                count_history(removed, added);
            });
}

int TextBox::room() const {
    const QTextCursor cursor = textCursor();
    return kMaxLength - held(*document()) + (cursor.selectionEnd() - cursor.selectionStart());
}

// Each question to a clipboard or a drag is a request to another program,
// which may have changed what it offers, or gone, since the last one.
bool TextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

// The clipboard's text is read once, and what fits goes in from a copy of
// the box's own: Qt's paste asks the data it is given for its formats and
// text again, and a live clipboard may by then offer none.
void TextBox::insertFromMimeData(const QMimeData* source) {
    const QString kept = first(source->text(), room());
    if (kept.isEmpty()) {
        return;
    }
    QMimeData fits;
    fits.setText(kept);
    restart_history();
    QPlainTextEdit::insertFromMimeData(&fits);
}

// The document keeps every text it ever held while it keeps an undo history,
// even what the history no longer reaches: only switching the history off
// lets it go. A paste or a drop starts the history afresh, so undo takes it
// back but nothing before it; other changes start it afresh, after they are
// made, once it has gathered kHistoryLength characters.
void TextBox::restart_history() {
    const QTextCursor was = textCursor();
    const int anchor = was.anchor();
    const int position = was.position();
    const int scrolled = verticalScrollBar()->value();
    setPlainText(toPlainText());
    QTextCursor cursor(document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    verticalScrollBar()->setValue(scrolled);
    history_ = 0;
}

void TextBox::count_history(int removed, int added) {
    history_ += removed + added;
    if (history_ > kHistoryLength && !restart_pending_) {
        restart_pending_ = true;
        // Not inside the change that is being made.
        QMetaObject::invokeMethod(
            this,
            [this] {
                restart_pending_ = false;
                restart_history();
            },
            Qt::QueuedConnection);
    }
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

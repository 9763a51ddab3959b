// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>
#include <utility>

#include <utility>

#include "main_test_support.h"
#include "tests/support/paragraph.h"
#include "tests/support/window_facts.h"
#include "ui/main/help_window.h"
#include "ui/main/text_box.h"

using kiro::test::Kiro;
using kiro::test_support::paragraph;
using kiro::ui::HelpWindow;
using kiro::ui::TextBox;

namespace {

// Drives the help window as a player, another program or an assistive tool would, and checks what
// its text box then holds. Some tests open it with F1 from KIRO's window and find it here among
// the visible top-level widgets; the editing tests make one directly through OpenHelp, which
// closes it again. Since the cursor starts at the top, what is put in lands before the rules, so
// the expected text is mostly the part that fitted followed by help_text(). The room left is
// TextBox::kMaxLength less help_length(), and the limit tests work on both sides of that border.
QList<HelpWindow*> help_windows() {
    QList<HelpWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<HelpWindow*>(widget); help && help->isVisible()) {
            found.append(help);
        }
    }
    return found;
}

// Finds the box by its object name; the result is null if the window has no such child, and it
// belongs to the window, so it must not be used once the window is gone.
QPlainTextEdit* text_box(QWidget* help) {
    return help->findChild<QPlainTextEdit*>("Text1");
}

// A help window on screen, its text box focused.
struct OpenHelp {
    OpenHelp() {
        help->show();
        help->activateWindow();
    }
    // Runs also when a failed check leaves the test early, so no help window stays on screen to
    // upset a later test that counts them.
    ~OpenHelp() { help->close(); }
    // Tests call this before sending keys: showing and activating only ask the window system, and
    // the focus follows when it answers.
    bool ready() const { return QTest::qWaitForWindowActive(help); }
    // As the player pastes: the clipboard's text, then Ctrl+V.
    void paste(const QString& text) const {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    QString shown() const { return box->toPlainText(); }

    QPointer<HelpWindow> help = new HelpWindow;  // deletes itself when closed
    // Must stay declared after help: members are initialised in the order of declaration, and this
    // lookup needs the window to exist.
    QPlainTextEdit* box = text_box(help);
};

// The text's last line, the points a wrong formula costs at each level.
using kiro::test::kPenalties;

// The help text as a new help window shows it.
const QString& help_text() {
    // Worked out on the first call and kept, so edits made in a test's own window never change the
    // expected text. The window here lives on the stack and is never shown or closed, so
    // help_windows() does not count it and it does not delete itself. The first call needs the
    // application to exist already.
    static const QString text = [] {
        HelpWindow help;
        return text_box(&help)->toPlainText();
    }();
    return text;
}

int help_length() {
    return int(help_text().size());
}

// Data from another program as a live clipboard or drag hands it over: every
// question is a new request, and the owner may change or go between two.
class LiveData final : public QMimeData {
  public:
    // ListsNoFormats claims to hold nothing yet still hands over its text when asked;
    // ChangesAfterTheFirstRead gives the offered text once and something else from then on.
    enum Fault { ListsNoFormats, ChangesAfterTheFirstRead };
    LiveData(Fault fault, QString first) : fault_(fault), first_(std::move(first)) {}
    int reads() const { return reads_; }

    QStringList formats() const override {
        return fault_ == ListsNoFormats ? QStringList() : QStringList{QStringLiteral("text/plain")};
    }
    // Answers from formats(), so both questions agree: with ListsNoFormats this is false even for
    // plain text.
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

  protected:
    QVariant retrieveData(const QString&, QMetaType) const override {
        // Counted in a const override, hence the mutable counter. Listing the formats is not
        // counted, only fetching the data.
        ++reads_;
        if (fault_ == ChangesAfterTheFirstRead && reads_ > 1) {
            // A long run of one letter, so that text taken from a second read shows up at once
            // when the box is compared with what was offered.
            return QString(40000, QLatin1Char('B'));
        }
        return first_;
    }

  private:
    Fault fault_;
    QString first_;
    mutable int reads_ = 0;
};

// How an assistive tool puts text in: at a place, over a range, or whole.
enum AssistiveEdit { Insert, Replace, SetValue };

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheRulesInItsOwnWindow();
    void textIsExact();
    void wholeTextFitsWithoutScrolling();
    void oneWindowAtMostAndFreshAfterClosing();
    void escapeClosesItAsItsCloseBoxDoes();
    void staysOpenAfterKiroCloses();
    void pasteKeepsWhatFits_data();
    void pasteKeepsWhatFits();
    void undoTakesBackTheLastPaste();
    void typingStopsAtTheLimit();
    void limitNeverSplitsACharacter();
    void inputMethodKeepsWhatFits();
    void liveDataIsReadOnce_data();
    void liveDataIsReadOnce();
    void assistiveToolsMeetTheLimit_data();
    void assistiveToolsMeetTheLimit();
    void assistiveEditsKeepABoundedHistory();
    void everyParagraphKeepsItsLayout();
};

void HelpTest::showsTheRulesInItsOwnWindow() {
    Kiro kiro;
    QVERIFY(kiro.show());
    QVERIFY(help_windows().isEmpty());
    kiro.key(Qt::Key_F1);
    QCOMPARE(help_windows().size(), 1);
    QPointer<HelpWindow> help = help_windows().first();

    QCOMPARE(help->windowTitle(), kiro::test_support::kHelpTitle);
    QCOMPARE(help->size(), kiro::test_support::kHelpSize);
    QCOMPARE(help->minimumSize(), help->maximumSize());
    QVERIFY(!(help->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(help->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(help->parentWidget(), nullptr);
    QCOMPARE(help->palette().color(QPalette::Window), kiro::test_support::kBlack);
    QVERIFY(help->autoFillBackground());

    QPlainTextEdit* box = text_box(help);
    QVERIFY(box);
    QCOMPARE(box->geometry(), QRect(14, 14, 554, 330));
    QCOMPARE(box->palette().color(QPalette::Text), kiro::test_support::kBlue);
    QVERIFY(!box->isReadOnly());
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // A scroll bar only where the rules do not fit at their smallest
    // readable size (the captions test tries large font resolutions).
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // A screen reader names the box, then reads the rules from the top.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(reader->role(), QAccessible::EditableText);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("REGLAS DEL JUEGO"));
    QCOMPARE(box->textCursor().position(), 0);

    help->close();
}

void HelpTest::textIsExact() {
    const QString text = help_text();
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 24);  // 23 lines, the last one ended too
    QCOMPARE(lines.last(), QString());
    // With CR LF line ends, the text beside its two lines of points.
    QCOMPARE(text.size() + 23 - lines[19].size() - lines[22].size(), 610);
    QCOMPARE(lines[0], QString());
    QCOMPARE(lines[1], QStringLiteral("LA PANTALLA PRINCIPAL CONSTA DE :"));
    QCOMPARE(lines[8], QStringLiteral("6.-  LOS OPERADORES MATEMATICOS"));
    QCOMPARE(lines[10], QStringLiteral("REGLAS"));
    QCOMPARE(lines[12], QStringLiteral("LA FINALIDAD ES, UTILIZANDO LOS 4 NUMEROS DADOS, ESCRIBIR "
                                       "UNA FORMULA CUYO RESULTADO "));
    QCOMPARE(lines[13], QStringLiteral("SEA EL NUMERO SE") + QChar(0x00D1) +
                            QStringLiteral("ALADO EN [NUMERO A BUSCAR]  NO SE PUEDE UTILIZAR MAS "
                                           "DE UNA VEZ CADA "));
    QCOMPARE(lines[16], QStringLiteral("EN CASO HAYA COMETIDO UN ERROR, PUEDE HACER CLICK EN EL "
                                       "BOTON [LIMPIAR]"));
    QCOMPARE(lines[19], kiro::test_support::shown(kiro::test_support::kHelpRewards));
    QCOMPARE(lines[22], kPenalties);
    for (QChar c : text) {
        QVERIFY2(c.unicode() < 128 || c.unicode() == 0x00D1, "only the Ñ is beyond ASCII");
    }
}

// At the usual font resolution the rules fit: no scroll bar, and the last
// line, the penalties, on screen.
void HelpTest::wholeTextFitsWithoutScrolling() {
    Kiro kiro;
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F1);
    QCOMPARE(help_windows().size(), 1);
    QPointer<HelpWindow> help = help_windows().first();
    QPlainTextEdit* box = text_box(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));

    const QTextCursor last = kiro::test::end_of_rules(*box);
    QCOMPARE(last.block().text(), kPenalties);
    QVERIFY(!box->verticalScrollBar()->isVisible());
    QVERIFY2(box->cursorRect(last).bottom() < box->viewport()->height(),
             qPrintable(QStringLiteral("last line at %1 of %2")
                            .arg(box->cursorRect(last).bottom())
                            .arg(box->viewport()->height())));
    help->close();
}

// Escape closes the help wherever its cursor is, keeping the text as it was;
// a screen reader meets it as a window named by its title.
void HelpTest::escapeClosesItAsItsCloseBoxDoes() {
    Kiro kiro;
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F1);
    QPointer<HelpWindow> help = help_windows().value(0);
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(help.data());
    QCOMPARE(int(iface->role()), int(QAccessible::Window));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("AYUDA DE KIRO"));
    QCOMPARE(text_box(help)->toPlainText(), help_text());
    QTest::keyClick(text_box(help), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(text_box(help), Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(help);  // Escape alone closes it
    QTest::keyClick(text_box(help), Qt::Key_Escape);
    QTRY_VERIFY(help.isNull());
    QVERIFY(help_windows().isEmpty());
}

void HelpTest::oneWindowAtMostAndFreshAfterClosing() {
    Kiro kiro;
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F1);
    // value(0) gives null for an empty list, where first() would need an element, so a window that
    // did not open fails the next check cleanly.
    QPointer<HelpWindow> help = help_windows().value(0);
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClicks(text_box(help), QStringLiteral("HOLA"));
    const QString typed = text_box(help)->toPlainText();
    QVERIFY(typed.contains(QStringLiteral("HOLA")));

    // Back to KIRO, F1 again: the same window comes forward with what was typed.
    kiro.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&kiro.window));
    kiro.key(Qt::Key_F1);
    QCOMPARE(help_windows().size(), 1);
    QCOMPARE(help_windows().first(), help.data());
    QCOMPARE(text_box(help)->toPlainText(), typed);
    QTRY_COMPARE(QApplication::activeWindow(), help.data());

    // Closing destroys it; the next F1 shows the text afresh.
    help->close();
    // The deletion may wait for the event loop, so this retries until the QPointer has gone null
    // by itself.
    QTRY_VERIFY(help.isNull());
    QVERIFY(help_windows().isEmpty());
    kiro.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&kiro.window));
    kiro.key(Qt::Key_F1);
    QCOMPARE(help_windows().size(), 1);
    QCOMPARE(text_box(help_windows().first())->toPlainText(), help_text());
    help_windows().first()->close();
}

void HelpTest::staysOpenAfterKiroCloses() {
    Kiro kiro;
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F1);
    QPointer<HelpWindow> help = help_windows().value(0);
    QVERIFY(help);
    kiro.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&kiro.window));
    kiro.key(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(kiro.leaves, 1);
    QVERIFY(!kiro.window.isVisible());
    // A help window the leaving closed would be gone once the queue has run.
    kiro::test::run_queued_events();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    help->close();
    QTRY_VERIFY(help.isNull());
}

// The box holds at most TextBox::kMaxLength characters: a paste of any
// size keeps what fits at the cursor, in place of the selection.
void HelpTest::pasteKeepsWhatFits_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("over_everything");
    QTest::addColumn<int>("kept");
    // The rules already take up 681 characters, so this is what a paste without a selection can
    // add. The rows step across that border: room goes in whole, room + 1 loses its last
    // character.
    const int room = TextBox::kMaxLength - help_length();
    QTest::newRow("a few words") << 1000 << false << 1000;
    QTest::newRow("just what fits") << room << false << room;
    QTest::newRow("one more than fits") << room + 1 << false << room;
    QTest::newRow("1 MB") << (1 << 20) << false << room;
    QTest::newRow("10 MB") << (10 << 20) << false << room;
    QTest::newRow("1 MB over all the text") << (1 << 20) << true << int(TextBox::kMaxLength);
}

void HelpTest::pasteKeepsWhatFits() {
    QFETCH(int, size);
    QFETCH(bool, over_everything);
    QFETCH(int, kept);
    const OpenHelp open;
    QVERIFY(open.ready());
    if (over_everything) {
        QTest::keyClick(open.box, Qt::Key_A, Qt::ControlModifier);
    }
    const QString pasted = paragraph(size);
    open.paste(pasted);

    const QString shown = open.shown();
    // Over a selection of everything the old text goes first, so the length is kept alone;
    // otherwise the 681 characters of the rules stay behind the paste.
    QCOMPARE(shown.size(), (over_everything ? 0 : help_length()) + kept);
    QVERIFY(shown.startsWith(pasted.left(kept)));
    QVERIFY(shown.endsWith(over_everything ? pasted.left(kept) : help_text()));
    QCOMPARE(open.box->textCursor().position(), kept);  // the cursor after what went in
}

// Undo keeps what was done since the last paste and the paste itself, not
// what came before it: the document keeps all the text its history could
// bring back, and a clipboard storm would otherwise grow it without end.
void HelpTest::undoTakesBackTheLastPaste() {
    const OpenHelp open;
    QVERIFY(open.ready());
    const QString first = paragraph(40000).left(1000);
    const QString second = QString(first).replace(QLatin1Char('A'), QLatin1Char('O'));
    QTest::keyClick(open.box, Qt::Key_A, Qt::ControlModifier);
    open.paste(first);
    QTest::keyClicks(open.box, QStringLiteral("xy"));
    QTest::keyClick(open.box, Qt::Key_A, Qt::ControlModifier);
    open.paste(second);
    QCOMPARE(open.shown(), second);

    // The paste, then nothing more.
    QTest::keyClick(open.box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(open.shown(), first + QStringLiteral("xy"));
    QTest::keyClick(open.box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(open.shown(), first + QStringLiteral("xy"));
    // Redo brings the paste back.
    QTest::keyClick(open.box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(open.shown(), second);
}

void HelpTest::typingStopsAtTheLimit() {
    const OpenHelp open;
    QVERIFY(open.ready());
    open.paste(paragraph(1 << 20));
    const QString full = open.shown();
    QCOMPARE(full.size(), TextBox::kMaxLength);

    // Letters, a new line and a tab are tried in turn, as each would add a character to the full
    // box.
    QTest::keyClicks(open.box, QStringLiteral("abc"));
    QTest::keyClick(open.box, Qt::Key_Return);
    QTest::keyClick(open.box, Qt::Key_Tab);
    QCOMPARE(open.shown(), full);

    // Taking one out makes room for one.
    QTest::keyClick(open.box, Qt::Key_Backspace);
    QCOMPARE(open.shown().size(), TextBox::kMaxLength - 1);
    // One place is free: the x takes it and the y is refused, so the character just before the
    // cursor is the x.
    QTest::keyClicks(open.box, QStringLiteral("xy"));
    QCOMPARE(open.shown().size(), TextBox::kMaxLength);
    QCOMPARE(open.shown().at(open.box->textCursor().position() - 1), QLatin1Char('x'));

    // Typing over a selection replaces it, full or not.
    QTest::keyClick(open.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(open.box, QStringLiteral("z"));
    QCOMPARE(open.shown(), QStringLiteral("z"));
    // Undo must bring back the full text, which is exactly at the limit and so still allowed.
    QTest::keyClick(open.box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(open.shown().size(), TextBox::kMaxLength);
}

void HelpTest::limitNeverSplitsACharacter() {
    const OpenHelp open;
    QVERIFY(open.ready());
    // Leaves room for exactly one UTF-16 unit, half of what the face below needs.
    open.paste(paragraph(TextBox::kMaxLength - help_length() - 1));
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    open.paste(face + face);
    QCOMPARE(open.shown().size(), TextBox::kMaxLength - 1);
    // The paste is cut at a character border: the a takes the last unit and the face is left out
    // whole. The two faces before it had to add nothing at all, not half of the first.
    open.paste(QStringLiteral("a") + face);
    QCOMPARE(open.shown().size(), TextBox::kMaxLength);
    QVERIFY(!open.shown().contains(face));
}

// What an input method commits goes in as far as it fits.
void HelpTest::inputMethodKeepsWhatFits() {
    const OpenHelp open;
    QVERIFY(open.ready());
    // Leaves two places, so of the five letters committed below only ÑA goes in, just before the
    // cursor.
    open.paste(paragraph(TextBox::kMaxLength - help_length() - 2));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ÑANDU"));
    QApplication::sendEvent(open.box, &commit);
    QCOMPARE(open.shown().size(), TextBox::kMaxLength);
    QCOMPARE(open.shown().mid(open.box->textCursor().position() - 2, 2), QStringLiteral("ÑA"));
}

// A paste reads the other program's text once and inserts from a copy,
// whatever the data answers to later questions; a drop goes in the same way.
void HelpTest::liveDataIsReadOnce_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("size");
    const int room = TextBox::kMaxLength - help_length();
    QTest::newRow("text changes after the first read, shorter than the room")
        << int(LiveData::ChangesAfterTheFirstRead) << 20;
    // 500 more than fits, so the cut is tried on text that would be different if it were fetched
    // again.
    QTest::newRow("text changes after the first read, longer than the room")
        << int(LiveData::ChangesAfterTheFirstRead) << room + 500;
    QTest::newRow("no formats listed, shorter than the room")
        << int(LiveData::ListsNoFormats) << 20;
    QTest::newRow("no formats listed, longer than the room")
        << int(LiveData::ListsNoFormats) << room + 500;
}

void HelpTest::liveDataIsReadOnce() {
    QFETCH(int, fault);
    QFETCH(int, size);
    const OpenHelp open;
    QVERIFY(open.ready());
    const QString offered = paragraph(size);
    const int kept = std::min(size, TextBox::kMaxLength - help_length());
    auto* data = new LiveData(LiveData::Fault(fault), offered);
    QApplication::clipboard()->setMimeData(data);  // the clipboard owns it
    QTest::keyClick(open.box, Qt::Key_V, Qt::ControlModifier);
    // Must come before the clipboard is cleared below: the clipboard owns the data and may delete
    // it then.
    QCOMPARE(data->reads(), 1);
    QCOMPARE(open.shown(), offered.left(kept) + help_text());
    QApplication::clipboard()->clear();
}

// An assistive tool edits the box through its accessible interface, past
// every key and paste handler; the limit holds there too, and undo cannot
// bring back what was cut.
void HelpTest::assistiveToolsMeetTheLimit_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("kept");
    // An insertion keeps the rules and gets only this room, while the two ways that replace
    // everything can fill the whole box.
    const int room = TextBox::kMaxLength - help_length();
    QTest::newRow("insert at the start") << int(Insert) << room;
    QTest::newRow("replace the whole text") << int(Replace) << int(TextBox::kMaxLength);
    QTest::newRow("set the value") << int(SetValue) << int(TextBox::kMaxLength);
}

void HelpTest::assistiveToolsMeetTheLimit() {
    QFETCH(int, how);
    QFETCH(int, kept);
    const OpenHelp open;
    QVERIFY(open.ready());
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(open.box);
    QVERIFY(box && box->editableTextInterface() && box->textInterface());
    const QString sent = paragraph(40000);
    switch (how) {
        case Insert:
            box->editableTextInterface()->insertText(0, sent);
            break;
        case Replace:
            // The end of the range is the count the interface itself gives, so the range covers
            // the whole text.
            box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(),
                                                      sent);
            break;
        default:
            box->setText(QAccessible::Value, sent);
            break;
    }
    const QString shown = open.shown();
    QCOMPARE(shown.size(), how == Insert ? help_length() + kept : kept);
    QVERIFY(shown.startsWith(sent.left(kept)));
    // The tool must see the cut text too, not the 40000 characters it sent.
    QCOMPARE(box->textInterface()->characterCount(), shown.size());
    if (how == Insert) {
        QVERIFY(shown.endsWith(help_text()));
    }
    QTest::keyClick(open.box, Qt::Key_Z, Qt::ControlModifier);
    // Undo leaves the box as it was: neither the characters that were cut nor the earlier text
    // comes back.
    QCOMPARE(open.shown(), shown);
    // Typing still works where there is room again.
    QTest::keyClick(open.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(open.box, QStringLiteral("OK"));
    QCOMPARE(open.shown(), QStringLiteral("OK"));
}

// A layout that drops its glyphs is worked out again, whole, on every
// cursor blink: each paragraph, however it came in, keeps its layout.
// Edit after edit from an assistive tool, each of the whole box: the undo
// history starts afresh once it has gathered a few boxes full, so the
// document no longer keeps every text it held, and undo cannot reach back
// to the help text any more.
void HelpTest::assistiveEditsKeepABoundedHistory() {
    const OpenHelp open;
    QVERIFY(open.ready());
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(open.box);
    QVERIFY(box && box->editableTextInterface() && box->textInterface());
    const QString full = paragraph(TextBox::kMaxLength);
    const QString other = QString(full).replace(QLatin1Char('A'), QLatin1Char('O'));
    for (int edit = 0; edit < 12; ++edit) {
        box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(),
                                                  edit % 2 == 0 ? full : other);
        QCoreApplication::processEvents();
    }
    QCOMPARE(open.shown(), other);
    for (int undo = 0; undo < 24; ++undo) {
        QTest::keyClick(open.box, Qt::Key_Z, Qt::ControlModifier);
    }
    QVERIFY(open.shown() == full || open.shown() == other);
}

// A layout that drops its glyphs is worked out again, whole, on every
// cursor blink: each paragraph, however it came in, keeps its layout.
void HelpTest::everyParagraphKeepsItsLayout() {
    const OpenHelp open;
    QVERIFY(open.ready());
    // Paragraphs come in by several ways here: two with the paste, one with Return at the cursor,
    // and one with Return at the very end.
    open.paste(paragraph(5000) + QStringLiteral("\nDOS\nTRES"));
    QTest::keyClick(open.box, Qt::Key_Return);
    QTest::keyClicks(open.box, QStringLiteral("CUATRO"));
    QTest::keyClick(open.box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(open.box, Qt::Key_Return);
    QTest::keyClicks(open.box, QStringLiteral("FIN"));
    int paragraphs = 0;
    for (QTextBlock block = open.box->document()->begin(); block.isValid(); block = block.next()) {
        // Asked of each block in the document, as the setting belongs to a block's own layout and
        // a new block comes with a new one.
        QVERIFY2(block.layout()->cacheEnabled(), qPrintable(block.text().left(40)));
        ++paragraphs;
    }
    // The rules have 23 line ends and so 24 paragraphs; the four breaks added above make 28, which
    // is 23 + 5. The count also shows that the loop went over them all.
    QCOMPARE(paragraphs, int(help_text().count(QLatin1Char('\n'))) + 5);
}

QTEST_MAIN(HelpTest)
#include "main_help_test.moc"

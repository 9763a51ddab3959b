#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QtTest>

#include "main_test_support.h"
#include "ui/main/help_window.h"

using kiro::test::Kiro;
using kiro::ui::HelpWindow;

namespace {

QList<HelpWindow*> help_windows() {
    QList<HelpWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<HelpWindow*>(widget); help && help->isVisible()) {
            found.append(help);
        }
    }
    return found;
}

QPlainTextEdit* text_box(QWidget* help) {
    return help->findChild<QPlainTextEdit*>("Text1");
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheRulesInItsOwnWindow();
    void textIsExact();
    void wholeTextFitsWithoutScrolling();
    void oneWindowAtMostAndFreshAfterClosing();
    void staysOpenAfterKiroCloses();
};

void HelpTest::showsTheRulesInItsOwnWindow() {
    Kiro kiro;
    QVERIFY(kiro.show());
    QVERIFY(help_windows().isEmpty());
    kiro.key(Qt::Key_F1);
    QCOMPARE(help_windows().size(), 1);
    QPointer<HelpWindow> help = help_windows().first();

    QCOMPARE(help->windowTitle(), QStringLiteral("   AYUDA DE KIRO"));
    QCOMPARE(help->size(), QSize(586, 364));
    QCOMPARE(help->minimumSize(), help->maximumSize());
    QVERIFY(!(help->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(help->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(help->parentWidget(), nullptr);
    QCOMPARE(help->palette().color(QPalette::Window), QColor(0, 0, 0));
    QVERIFY(help->autoFillBackground());

    QPlainTextEdit* box = text_box(help);
    QVERIFY(box);
    QCOMPARE(box->geometry(), QRect(14, 14, 554, 330));
    QCOMPARE(box->palette().color(QPalette::Text), QColor(0, 0, 255));
    QVERIFY(!box->isReadOnly());
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QTRY_COMPARE(QApplication::focusWidget(), box);

    help->close();
}

void HelpTest::textIsExact() {
    const QString text = HelpWindow::text();
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 24);  // 23 lines, the last one ended too
    QCOMPARE(lines.last(), QString());
    QCOMPARE(text.size() + 23, 704);  // with CR LF line ends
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
    QCOMPARE(lines[19], QStringLiteral("NOVATO ...  +10 Ptos.   EXPERTO ... +15 Ptos."));
    QCOMPARE(lines[22], QStringLiteral("NOVATO ...    - 3 Ptos.   EXPERTO ...   - 5 Ptos."));
    for (QChar c : text) {
        QVERIFY2(c.unicode() < 128 || c.unicode() == 0x00D1, "only the Ñ is beyond ASCII");
    }

    HelpWindow help;
    QCOMPARE(text_box(&help)->toPlainText(), text);
}

// The box has no scroll bars: the last line, the penalties, must be on screen.
void HelpTest::wholeTextFitsWithoutScrolling() {
    Kiro kiro;
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F1);
    QCOMPARE(help_windows().size(), 1);
    QPointer<HelpWindow> help = help_windows().first();
    QPlainTextEdit* box = text_box(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));

    QTextCursor last(box->document());
    last.movePosition(QTextCursor::End);
    last.movePosition(QTextCursor::PreviousBlock);
    QCOMPARE(last.block().text(),
             QStringLiteral("NOVATO ...    - 3 Ptos.   EXPERTO ...   - 5 Ptos."));
    last.movePosition(QTextCursor::EndOfBlock);
    QVERIFY2(box->cursorRect(last).bottom() < box->viewport()->height(),
             qPrintable(QStringLiteral("last line at %1 of %2")
                            .arg(box->cursorRect(last).bottom())
                            .arg(box->viewport()->height())));
    help->close();
}

void HelpTest::oneWindowAtMostAndFreshAfterClosing() {
    Kiro kiro;
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F1);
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
    QTRY_VERIFY(help.isNull());
    QVERIFY(help_windows().isEmpty());
    kiro.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&kiro.window));
    kiro.key(Qt::Key_F1);
    QCOMPARE(help_windows().size(), 1);
    QCOMPARE(text_box(help_windows().first())->toPlainText(), HelpWindow::text());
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
    QTest::qWait(50);
    QVERIFY(help);
    QVERIFY(help->isVisible());
    help->close();
    QTRY_VERIFY(help.isNull());
}

QTEST_MAIN(HelpTest)
#include "main_help_test.moc"

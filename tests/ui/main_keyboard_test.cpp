// SPDX-License-Identifier: GPL-3.0-or-later
// Playing KIRO from the keyboard: digits, operator keys, Backspace and Delete
// press the buttons, whatever has the focus, and only where a click could.
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "main_test_support.h"
#include "tests/support/player_facts.h"

using kiro::test::Kiro;
using kiro::test::numero;
using kiro::test::on_next_box;
using kiro::test::operador;
using kiro::test::signo;
using kiro::test::valor;

namespace {

// The formula the window shows, as "3*1-5": the numbers' captions, and the
// operators by the names their pictures bear.
QString formula(const Kiro& kiro) {
    const QStringList names{"SUMA", "RESTA", "MULTIPLICACION", "DIVISION"};
    QString shown;
    for (int k = 0; k < 4; ++k) {
        shown += kiro.button(valor(k))->text();
        if (k < 3) {
            const int op = int(names.indexOf(kiro.button(signo(k))->accessibleName()));
            if (op >= 0) {
                shown += QLatin1Char("+-*/"[op]);
            }
        }
    }
    return shown;
}

// Presses keys written as space-separated words: a digit or one of + - * / x X,
// "BS" for Backspace, "DEL" for Delete; a leading "p" takes the key from the
// keypad, a leading "S" holds Shift (as a US keyboard sends + and *).
void type(Kiro& kiro, const QString& words) {
    for (QString word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        if (word.size() > 1 && word.front() == QLatin1Char('p')) {
            modifiers |= Qt::KeypadModifier;
            word.remove(0, 1);
        } else if (word.size() > 1 && word.front() == QLatin1Char('S')) {
            modifiers |= Qt::ShiftModifier;
            word.remove(0, 1);
        }
        int key = 0;
        if (word == QLatin1String("BS")) {
            key = Qt::Key_Backspace;
        } else if (word == QLatin1String("DEL")) {
            key = Qt::Key_Delete;
        } else if (word == QLatin1String("X")) {
            key = Qt::Key_X;
            modifiers |= Qt::ShiftModifier;
        } else if (word.size() == 1 && word.front().isDigit()) {
            key = Qt::Key_0 + word.front().digitValue();
        } else {
            const QMap<QString, int> symbols{{"+", Qt::Key_Plus},
                                             {"-", Qt::Key_Minus},
                                             {"*", Qt::Key_Asterisk},
                                             {"/", Qt::Key_Slash},
                                             {"x", Qt::Key_X}};
            QVERIFY2(symbols.contains(word), qPrintable(word));
            key = symbols.value(word);
        }
        kiro.key(key, modifiers);
    }
}

}  // namespace

class MainKeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void wholeGameByKeys();
    void keysWhateverHasTheFocus_data();
    void keysWhateverHasTheFocus();
    void heldModifiersAreNoPlay();
    void helpWindowKeepsItsTyping();
};

void MainKeyboardTest::wholeGameByKeys() {
    Kiro kiro;
    for (int play = 0; play < 3; ++play) {
        kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});  // target 11
    }
    kiro.deal("1", {4, 2, 6, 1}, {3, 1, 4});  // target 14
    // From the fifth play to the last.
    for (int play = 5; play <= kiro::test_support::kPlaysPerGame; ++play) {
        kiro.deal("1", {1, 4, 2, 3}, {1, 1, 1});  // target 10
    }
    QVERIFY(kiro.show());

    // Before the first game every button is disabled: no key plays.
    type(kiro, "3 + BS DEL");
    QCOMPARE(formula(kiro), QString());
    QCOMPARE(kiro.text("MENSAJE"), QString());

    kiro.key(Qt::Key_F2);
    QCOMPARE(kiro.button("ABUSCAR")->text(), QStringLiteral("11"));

    // Keys of disabled buttons, and digits no button shows, do nothing.
    type(kiro, "+ p/ x 7 9");
    QCOMPARE(formula(kiro), QString());
    type(kiro, "3 1 5");
    QCOMPARE(formula(kiro), QStringLiteral("3"));
    type(kiro, "S+ -");
    QCOMPARE(formula(kiro), QStringLiteral("3+"));
    type(kiro, "1 p+ p5 + 2");
    QCOMPARE(kiro.text("MENSAJE"), QStringLiteral("OK ... BUENA RESPUESTA !"));
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("10"));
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("2"));
    QCOMPARE(formula(kiro), QString());

    // Backspace and Delete take back the last entry, as CLEAR does.
    type(kiro, "3 x");
    QCOMPARE(formula(kiro), QStringLiteral("3*"));
    type(kiro, "BS");
    QCOMPARE(formula(kiro), QStringLiteral("3"));
    type(kiro, "X 1 - 5");
    QCOMPARE(formula(kiro), QStringLiteral("3*1-5"));
    type(kiro, "DEL");
    QCOMPARE(formula(kiro), QStringLiteral("3*1-"));
    type(kiro, "pDEL pDEL");
    QCOMPARE(formula(kiro), QStringLiteral("3*"));
    type(kiro, "1 p- 5 + 2");
    QCOMPARE(kiro.text("MENSAJE"), QStringLiteral("3 * 1 - 5 + 2 = 0 ... TU ESTABAS BUSCANDO 11"));
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("7"));
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("3"));

    // Backspace with nothing to take back says so, like CLEAR.
    type(kiro, "BS");
    QCOMPARE(kiro.text("MENSAJE"), QStringLiteral("NO HAY NADA QUE BORRAR !"));
    type(kiro, "3 + 3 + 1 + 5");
    QCOMPARE(kiro.text("MENSAJE"),
             QStringLiteral("JUGADA INVALIDA ... HA REPETIDO UNO DE LOS NUMEROS !"));
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("4"));
    QCOMPARE(kiro.button("ABUSCAR")->text(), QStringLiteral("14"));

    type(kiro, "4 S* 2 + 6 / 1");
    QCOMPARE(kiro.text("MENSAJE"), QStringLiteral("OK ... BUENA RESPUESTA !"));
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("14"));
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("5"));

    // The plays after the fifth, in a longer game, as wrong as its last.
    const int last = kiro::test_support::kPlaysPerGame;
    for (int play = 5; play < last; ++play) {
        type(kiro, "p1 p/ p4 p+ p2 p- p3");
    }
    const int score = 11 - (last - 5) * kiro::test_support::kLevelFacts[0].wrong;

    QString box;
    // Answered with the Enter key.
    on_next_box([&box](QMessageBox& open) {
        box = open.text();
        QTest::keyClick(&open, Qt::Key_Return);
    });
    type(kiro, "p1 p/ p4 p+ p2 p- p3");
    QCOMPARE(box, QStringLiteral("FIN DEL JUEGO, SU PUNTAJE ES DE %1").arg(score));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("0"));
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("00"));

    // After the game the numbers stay shown but disabled: their keys do nothing.
    QCOMPARE(kiro.button(numero(0))->text(), QStringLiteral("1"));
    type(kiro, "1 2 + BS");
    QCOMPARE(formula(kiro), QString());
    QCOMPARE(kiro.random.remaining(), std::size_t(0));
    QCOMPARE(kiro.leaves, 0);
}

void MainKeyboardTest::keysWhateverHasTheFocus_data() {
    QTest::addColumn<QString>("focus");  // empty: no widget has it
    QTest::newRow("nothing") << QString();
    for (const QString& name : {numero(0), numero(3), QStringLiteral("LIMPIA"), valor(0), signo(1),
                                QStringLiteral("Command10"), QStringLiteral("ABUSCAR")}) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void MainKeyboardTest::keysWhateverHasTheFocus() {
    QFETCH(QString, focus);
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    if (focus.isEmpty()) {
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        QCOMPARE(QApplication::focusWidget(), nullptr);
    } else {
        kiro.button(focus)->setFocus();
        QCOMPARE(QApplication::focusWidget(), kiro.button(focus));
    }

    type(kiro, "5");
    QCOMPARE(formula(kiro), QStringLiteral("5"));
    type(kiro, "p-");
    QCOMPARE(formula(kiro), QStringLiteral("5-"));
    type(kiro, "BS");
    QCOMPARE(formula(kiro), QStringLiteral("5"));
}

void MainKeyboardTest::heldModifiersAreNoPlay() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    kiro.key(Qt::Key_3, Qt::ControlModifier);
    kiro.key(Qt::Key_3, Qt::AltModifier);
    kiro.key(Qt::Key_3, Qt::MetaModifier);
    QCOMPARE(formula(kiro), QString());
    type(kiro, "3 x");
    QCOMPARE(formula(kiro), QStringLiteral("3*"));
    QCOMPARE(kiro.leaves, 0);

    // Ctrl+X still leaves, with the numbers offered.
    kiro.key(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(kiro.leaves, 1);
    QCOMPARE(formula(kiro), QStringLiteral("3*"));
}

void MainKeyboardTest::helpWindowKeepsItsTyping() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    kiro.key(Qt::Key_F1);
    QTRY_VERIFY(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()) != nullptr);
    auto* text_box = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    QCOMPARE(text_box->objectName(), QStringLiteral("Text1"));

    type(kiro, "3 + 1 BS x 2");
    QVERIFY2(text_box->toPlainText().startsWith(QStringLiteral("3+x2\n")),
             qPrintable(text_box->toPlainText().left(10)));
    QCOMPARE(formula(kiro), QString());
    QCOMPARE(kiro.text("MENSAJE"), QString());

    QVERIFY(kiro.show());
    type(kiro, "3");
    QCOMPARE(formula(kiro), QStringLiteral("3"));
    QVERIFY(text_box->toPlainText().startsWith(QStringLiteral("3+x2\n")));
}

QTEST_MAIN(MainKeyboardTest)
#include "main_keyboard_test.moc"

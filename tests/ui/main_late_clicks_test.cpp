// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks that land after their button went off. An accessibility tool's
// Press action, like animateClick, clicks 100 ms after it is asked, without
// asking again whether the button is still enabled: presses back to back
// all land, and only those the board still offers may count.
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <memory>
#include <vector>

#include "main_test_support.h"
#include "tests/support/player_facts.h"

using kiro::test::Kiro;
using kiro::test::numero;
using kiro::test::on_next_box;
using kiro::test::operador;
using kiro::test::signo;
using kiro::test::valor;

namespace {

constexpr const char* kOperatorSymbols = "+-*/";

// A token names a button: "n2" NUMERO(2), "o1" OPERADOR(1), "C" LIMPIA.
QPushButton* button_of(const Kiro& kiro, const QString& token) {
    if (token == QStringLiteral("C")) {
        return kiro.button(QStringLiteral("LIMPIA"));
    }
    const int index = token.mid(1).toInt();
    return kiro.button(token.startsWith('n') ? numero(index) : operador(index));
}

// The formula row as the window shows it, "_" for a free slot: "3+1____".
QString shown_row(const Kiro& kiro) {
    QString row;
    for (int k = 0; k < 4; ++k) {
        const QString number = kiro.button(valor(k))->text();
        row += number.isEmpty() ? QStringLiteral("_") : number;
        if (k == 3) {
            break;
        }
        const qint64 picture = kiro.button(signo(k))->icon().cacheKey();
        QChar sign('_');
        for (int op = 0; op < 4; ++op) {
            if (!kiro.button(signo(k))->icon().isNull() &&
                picture == kiro.button(operador(op))->icon().cacheKey()) {
                sign = QLatin1Char(kOperatorSymbols[op]);
            }
        }
        row += sign;
    }
    return row;
}

// Which kind of entry the buttons offer: "numbers", "operators", "both" or "nothing".
QString offered(const Kiro& kiro) {
    bool numbers = true;
    bool operators = true;
    bool none_of_numbers = true;
    bool none_of_operators = true;
    for (int i = 0; i < 4; ++i) {
        const bool n = kiro.button(numero(i))->isEnabled();
        const bool o = kiro.button(operador(i))->isEnabled();
        numbers = numbers && n;
        operators = operators && o;
        none_of_numbers = none_of_numbers && !n;
        none_of_operators = none_of_operators && !o;
    }
    if (numbers && none_of_operators) {
        return QStringLiteral("numbers");
    }
    if (operators && none_of_numbers) {
        return QStringLiteral("operators");
    }
    if (none_of_numbers && none_of_operators) {
        return QStringLiteral("nothing");
    }
    return QStringLiteral("mixed");
}

// The right formula of every scripted play: 3 + 1 + 5 + 2 = 11.
const QString kWholePlay = QStringLiteral("n0 o0 n1 o0 n2 o0 n3");

}  // namespace

class MainLateClicksTest : public QObject {
    Q_OBJECT

  private slots:
    void backToBack_data();
    void backToBack();
    void errorOfTheRulesIsUndone();
};

void MainLateClicksTest::backToBack_data() {
    QTest::addColumn<QString>("before");  // ordinary clicks after F2
    QTest::addColumn<QString>("late");    // pressed back to back, each landing 100 ms later
    QTest::addColumn<bool>("f2Between");  // F2 before they land
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("offers");
    QTest::addColumn<QString>("jugada");
    QTest::addColumn<QString>("puntos");
    QTest::addColumn<int>("boxes");

    const QString all_but_the_last =
        QStringList(kiro::test_support::kPlaysPerGame - 1, kWholePlay).join(' ');
    QTest::newRow("number, number") << ""
                                    << "n0 n1" << false << "3______"
                                    << "operators"
                                    << "1"
                                    << "0" << 0;
    QTest::newRow("operator, operator, operator") << "n0"
                                                  << "o0 o1 o2" << false << "3+_____"
                                                  << "numbers"
                                                  << "1"
                                                  << "0" << 0;
    QTest::newRow("number, CLEAR") << "n0 o2"
                                   << "n1 C" << false << "3*_____"
                                   << "numbers"
                                   << "1"
                                   << "0" << 0;
    QTest::newRow("CLEAR, then a number") << "n0 o2"
                                          << "C n3" << false << "3______"
                                          << "operators"
                                          << "1"
                                          << "0" << 0;
    QTest::newRow("F2 during a pending operator") << kWholePlay + " n0"
                                                  << "o0" << true << "_______"
                                                  << "numbers"
                                                  << "1"
                                                  << "0" << 0;
    QTest::newRow("F2 during a pending number") << kWholePlay << "n0" << true << "3______"
                                                << "operators"
                                                << "1"
                                                << "0" << 0;
    QTest::newRow("fourth number, then one more") << "n0 o0 n1 o0 n2 o0"
                                                  << "n3 n0" << false << "3______"
                                                  << "operators"
                                                  << "2"
                                                  << "10" << 0;
    QTest::newRow("fourth number of the last play, then one more")
        << all_but_the_last + " n0 o0 n1 o0 n2 o0"
        << "n3 n0" << false << "_______"
        << "nothing"
        << "00"
        << "0" << 1;
}

void MainLateClicksTest::backToBack() {
    QFETCH(QString, before);
    QFETCH(QString, late);
    QFETCH(bool, f2Between);
    QFETCH(QString, row);
    QFETCH(QString, offers);
    QFETCH(QString, jugada);
    QFETCH(QString, puntos);
    QFETCH(int, boxes);

    Kiro kiro;
    for (int play = 0; play < kiro::test_support::kPlaysPerGame + 1; ++play) {
        kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});  // target 11
    }
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    for (const QString& token : before.split(' ', Qt::SkipEmptyParts)) {
        QVERIFY2(button_of(kiro, token)->isEnabled(), qPrintable(token));
        QTest::mouseClick(button_of(kiro, token), Qt::LeftButton);
    }

    // Every press is made while its button is enabled, as the tool checks.
    std::vector<std::unique_ptr<QSignalSpy>> landed;
    for (const QString& token : late.split(' ', Qt::SkipEmptyParts)) {
        QPushButton* button = button_of(kiro, token);
        QVERIFY2(button->isEnabled(), qPrintable(token));
        landed.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
        button->animateClick();
    }
    const auto all_landed = [&landed] {
        for (const auto& spy : landed) {
            if (spy->isEmpty()) {
                return false;
            }
        }
        return true;
    };
    int shown_boxes = 0;
    if (boxes > 0) {
        on_next_box([&](QMessageBox& box) {
            ++shown_boxes;
            box.button(QMessageBox::Ok)->click();
        });
    }
    if (f2Between) {
        kiro.key(Qt::Key_F2);
    }
    QTRY_VERIFY(all_landed());
    QTRY_COMPARE(shown_boxes, boxes);

    QCOMPARE(shown_row(kiro), row);
    QCOMPARE(offered(kiro), offers);
    QCOMPARE(kiro.text(QStringLiteral("JUGADA")), jugada);
    QCOMPARE(kiro.text(QStringLiteral("PUNTOS")), puntos);
}

// The rules throw only where they meet what they never make: a random source
// that fails is one. The action is undone whole, said once on standard
// error, and the game goes on.
void MainLateClicksTest::errorOfTheRulesIsUndone() {
    Kiro kiro;  // nothing scripted: the deal's first draw fails
    QVERIFY(kiro.show());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^kiro: error interno \\(.+\\): la "
                                                           "acción se deshizo y el juego sigue$")));
    kiro.key(Qt::Key_F2);
    QCOMPARE(kiro.text(QStringLiteral("JUGADA")), QStringLiteral("000"));
    QCOMPARE(offered(kiro), QStringLiteral("nothing"));
    QVERIFY(!kiro.button(QStringLiteral("LIMPIA"))->isEnabled());
    QVERIFY(kiro.timer(QStringLiteral("Timer1"))->isActive());
    QVERIFY(!kiro.timer(QStringLiteral("Timer2"))->isActive());

    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    kiro.key(Qt::Key_F2);
    QCOMPARE(kiro.text(QStringLiteral("JUGADA")), QStringLiteral("1"));
    QCOMPARE(kiro.button(QStringLiteral("ABUSCAR"))->text(), QStringLiteral("11"));
    QCOMPARE(offered(kiro), QStringLiteral("numbers"));
}

QTEST_MAIN(MainLateClicksTest)
#include "main_late_clicks_test.moc"

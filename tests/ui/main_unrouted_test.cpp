// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks that KIRO routes to no handler: disabled buttons, the formula row's
// passive buttons, the labels and the clock. Each is sent where a user's click
// arrives, at the window, and must leave the window as it was and the game
// going on as it would have.
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QtTest>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "main_test_support.h"

using kiro::test::Kiro;
using kiro::test::numero;
using kiro::test::operador;
using kiro::test::signo;
using kiro::test::valor;

namespace {

// Where the game stands when the click comes.
enum class Stage {
    Idle,              // before the first game: every entry button disabled
    NumbersOffered,    // 3 and minus entered: operators disabled
    OperatorsOffered,  // 3, minus and 5 entered: numbers disabled
};

void reach(Kiro& kiro, Stage stage) {
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    if (stage == Stage::Idle) {
        return;
    }
    kiro.key(Qt::Key_F2);
    kiro.click(numero(0));
    kiro.click(operador(1));
    if (stage == Stage::OperatorsOffered) {
        kiro.click(numero(2));
    }
}

QString stage_name(Stage stage) {
    switch (stage) {
        case Stage::Idle:
            return QStringLiteral("idle");
        case Stage::NumbersOffered:
            return QStringLiteral("numbers offered");
        case Stage::OperatorsOffered:
            return QStringLiteral("operators offered");
    }
    return {};
}

// The clock stands for the one visible frame of HORA, which all share a place.
const QString kClock = QStringLiteral("clock");

// What the window shows of every control, one line each, as a player (or a
// screen reader) meets it: text, enabled, visible, name and picture.
QStringList shown(const Kiro& kiro) {
    QStringList lines;
    for (const QWidget* w : kiro.window.findChildren<QWidget*>()) {
        QString text;
        qint64 picture = 0;
        if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            text = button->text();
            picture = button->icon().cacheKey();
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            text = label->text();
        } else {
            continue;
        }
        lines << QStringLiteral("%1 \"%2\" enabled %3 visible %4 name \"%5\" picture %6")
                     .arg(w->objectName(), text)
                     .arg(w->isEnabled())
                     .arg(w->isVisibleTo(&kiro.window))
                     .arg(w->accessibleName())
                     .arg(picture);
    }
    lines.sort();
    return lines;
}

// Finishes the formula the stage began (3 - ...) with 5 + 1 + 2; a click that
// had changed the game's hidden state (how many numbers are in, the target)
// would show here as another verdict.
void finish_formula(Kiro& kiro, Stage stage) {
    kiro.deal("1", {1, 2, 3, 4}, {1, 1, 1});  // the next play's
    if (stage == Stage::NumbersOffered) {
        kiro.click(numero(2));
    }
    for (const int i : {1, 3}) {
        kiro.click(operador(0));
        kiro.click(numero(i));
    }
}

}  // namespace

Q_DECLARE_METATYPE(Stage)

class MainUnroutedTest : public QObject {
    Q_OBJECT

  private slots:
    void clickChangesNothing_data();
    void clickChangesNothing();
};

void MainUnroutedTest::clickChangesNothing_data() {
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("disabled");  // the premise: this button is disabled here

    const QStringList labels{"Label1", "Label2", "Label3", "Label4",
                             "Label5", "JUGADA", "PUNTOS", "MENSAJE"};
    for (Stage stage : {Stage::Idle, Stage::NumbersOffered, Stage::OperatorsOffered}) {
        const auto row = [stage](const QString& control, bool disabled) {
            QTest::addRow("%s, %s", qPrintable(stage_name(stage)), qPrintable(control))
                << stage << control << disabled;
        };
        for (int i = 0; i < 4; ++i) {
            if (stage != Stage::NumbersOffered) {
                row(numero(i), true);
            }
            if (stage != Stage::OperatorsOffered) {
                row(operador(i), true);
            }
        }
        if (stage == Stage::Idle) {
            row(QStringLiteral("LIMPIA"), true);
        }
        row(QStringLiteral("ABUSCAR"), false);
        row(QStringLiteral("Command10"), false);
        for (int i = 0; i < 4; ++i) {
            row(valor(i), false);
        }
        for (int k = 0; k < 3; ++k) {
            row(signo(k), false);
        }
        for (const QString& label : labels) {
            row(label, false);
        }
        row(kClock, false);
    }
}

void MainUnroutedTest::clickChangesNothing() {
    QFETCH(Stage, stage);
    QFETCH(QString, control);
    QFETCH(bool, disabled);

    Kiro kiro;
    QVERIFY(kiro.show());
    reach(kiro, stage);

    // Where the click lands, and a check that it lands on the control meant.
    QWidget* target = control == kClock ? kiro.label(QStringLiteral("HORA(0)"))
                                        : kiro.window.findChild<QWidget*>(control);
    QVERIFY2(target != nullptr, qPrintable(control));
    const QPoint at = target->mapTo(&kiro.window, target->rect().center());
    if (control == kClock) {
        // The first frame shows at the clock's first tick; before the first
        // game none does, and the click meets the background.
        const auto on_clock = [&] {
            const QWidget* hit = kiro.window.childAt(at);
            return hit != nullptr && hit->objectName().startsWith(QStringLiteral("HORA("));
        };
        if (stage == Stage::Idle) {
            QVERIFY(!on_clock());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(on_clock(), 2000);
        }
    } else {
        QCOMPARE(kiro.window.childAt(at), target);
        QCOMPARE(!target->isEnabled(), disabled);
    }

    // Timer ticks are routed events of their own; they must not land between
    // the two looks at the state.
    const QSignalBlocker marquee(kiro.timer(QStringLiteral("Timer1")));
    const QSignalBlocker clock(kiro.timer(QStringLiteral("Timer2")));
    const QStringList before = shown(kiro);
    const std::size_t draws = kiro.random.remaining();
    QWindow* window = kiro.window.windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(shown(kiro), before);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(shown(kiro), before);
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(shown(kiro), before);
    QCOMPARE(kiro.random.remaining(), draws);
    QCOMPARE(kiro.leaves, 0);

    if (stage != Stage::Idle) {
        finish_formula(kiro, stage);
        QCOMPARE(kiro.text(QStringLiteral("MENSAJE")),
                 QStringLiteral("3 - 5 + 1 + 2 = 1 ... TU ESTABAS BUSCANDO 11"));
    }
}

QTEST_MAIN(MainUnroutedTest)
#include "main_unrouted_test.moc"

// Clicks that KIRO routes to no handler: disabled buttons, the formula row's
// passive buttons, the labels and the clock. Each is sent where a user's click
// arrives, at the window, and must leave the whole game state as it was.
#include <QSignalBlocker>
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

struct State {
    kiro::game::Board board;
    kiro::game::Variables vars;
    std::size_t draws_left = 0;
    bool operator==(const State&) const = default;
};

State state_of(const Kiro& kiro) {
    return {kiro.window.state().board, kiro.window.state().vars, kiro.random.remaining()};
}

// Enough of a state to see what a failing click changed.
char* toString(const State& s) {
    QString flags;
    for (const auto& n : s.board.NUMERO) {
        flags += n.Enabled ? u'1' : u'0';
    }
    flags += u' ';
    for (const auto& o : s.board.OPERADOR) {
        flags += o.Enabled ? u'1' : u'0';
    }
    QString text = QStringLiteral("MENSAJE \"%1\", NUMERO/OPERADOR enabled %2, CONTADOR %3, VALOR")
                       .arg(QString::fromStdString(s.board.MENSAJE), flags)
                       .arg(s.vars.CONTADOR);
    for (const std::string& v : s.board.VALOR) {
        text += QStringLiteral(" \"%1\"").arg(QString::fromStdString(v));
    }
    text += QStringLiteral(", %1 draws left").arg(s.draws_left);
    return qstrdup(qPrintable(text));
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
    const State before = state_of(kiro);
    QWindow* window = kiro.window.windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(state_of(kiro), before);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(state_of(kiro), before);
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(state_of(kiro), before);
    QCOMPARE(kiro.leaves, 0);
}

QTEST_MAIN(MainUnroutedTest)
#include "main_unrouted_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QCloseEvent>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <utility>

#include "main_test_support.h"
#include "tests/support/player_facts.h"
#include "tests/support/window_facts.h"
#include "ui/main/pictures.h"

using kiro::test::Kiro;
using kiro::test::numero;
using kiro::test::on_next_box;
using kiro::test::operador;
using kiro::test::signo;
using kiro::test::valor;

namespace {

using namespace kiro::test_support;  // the windows' facts

// The marquee's first step: its text turned one character, 70 shown.
const QString kFirstMarqueeStep = QString::fromLatin1(kMarqueeText.substr(1, 70).data(), 70);

// Index of the one visible clock frame, -1 for none, -2 for more than one.
int visible_frame(const Kiro& kiro) {
    // Starts at -1 and turns to -2 at a second visible frame, where it stays: frames 2 and 5 both
    // shown give -1, 2, -2. isVisibleTo() asks whether a label would show if the window did, so
    // the answer also holds once the window is closed, which leaving() relies on.
    int frame = -1;
    for (int i = 0; i < 8; ++i) {
        if (kiro.label(QStringLiteral("HORA(%1)").arg(i))->isVisibleTo(&kiro.window)) {
            frame = frame == -1 ? i : -2;
        }
    }
    return frame;
}

// The colour at the middle of a button as the screen would show it.
QColor face_centre(QPushButton* button) {
    // grab() paints the button as its style does, greying included, so the same picture gives
    // another colour when the button is disabled. The middle is taken from the image's own size,
    // which is in device pixels and so fits any screen scale.
    const QImage image = button->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// What every button and label shows, except the clock, which keeps turning.
QMap<QString, QString> snapshot(const Kiro& kiro) {
    // Keyed by object name, so two widgets with the same name would share one entry and the later
    // one would win. An icon has no text to compare; its cacheKey() stands for it and changes when
    // another icon is set.
    QMap<QString, QString> shown;
    for (const QPushButton* button : kiro.window.findChildren<QPushButton*>()) {
        shown[button->objectName()] = QStringLiteral("%1|%2|%3")
                                          .arg(button->text())
                                          .arg(button->isEnabled())
                                          .arg(button->icon().cacheKey());
    }
    for (const QLabel* label : kiro.window.findChildren<QLabel*>()) {
        if (!label->objectName().startsWith(QStringLiteral("HORA"))) {
            shown[label->objectName()] = label->text();
        }
    }
    return shown;
}

// What the end-of-game box and the window behind it showed while the box was open.
struct BoxSeen {
    // The starting values are the ones wholeGameByClicks() rejects: not opened, no buttons,
    // entries enabled, signs shown, timers running. If the box never comes up, the checks fail
    // instead of passing on untouched fields.
    bool opened = false;
    QString title;
    QString text;
    int buttons = 0;
    QString mensaje, puntos, jugada, abuscar, valores;
    bool any_entry_enabled = true;
    bool any_sign = true;
    bool timer_running = true;
};

// Dismisses the next modal box from inside its event loop, noting what was on screen.
void answer_next_box(const Kiro& kiro, BoxSeen& seen) {
    // Both references are used only when the box opens, so kiro and seen must outlive that moment.
    // Call this before the click that ends the game: that click does not return until the box has
    // been answered.
    on_next_box([&kiro, &seen](QMessageBox& box) {
        seen.opened = true;
        seen.title = box.windowTitle();
        seen.text = box.text();
        seen.buttons = int(box.buttons().size());
        seen.mensaje = kiro.text("MENSAJE");
        seen.puntos = kiro.text("PUNTOS");
        seen.jugada = kiro.text("JUGADA");
        seen.abuscar = kiro.button("ABUSCAR")->text();
        // A plain assignment, which drops the default true before the loop ORs in the number and
        // operator buttons.
        seen.any_entry_enabled = kiro.button("LIMPIA")->isEnabled();
        for (int i = 0; i < 4; ++i) {
            // The four texts are joined, so the result is empty only if every value slot is empty.
            seen.valores += kiro.button(valor(i))->text();
            seen.any_entry_enabled = seen.any_entry_enabled ||
                                     kiro.button(numero(i))->isEnabled() ||
                                     kiro.button(operador(i))->isEnabled();
        }
        // Cleared first, or the default true would survive the OR below whatever the icons are.
        seen.any_sign = false;
        for (int k = 0; k < 3; ++k) {
            seen.any_sign = seen.any_sign || !kiro.button(signo(k))->icon().isNull();
        }
        seen.timer_running = kiro.timer("Timer1")->isActive() || kiro.timer("Timer2")->isActive();
        // Comes last because it closes the box; everything above must be read while the box is
        // still open.
        box.button(QMessageBox::Ok)->click();
    });
}

// Enters a whole formula: number, operator, number, operator, number, operator, number.
void enter(const Kiro& kiro, std::initializer_list<int> numbers, std::initializer_list<int> ops) {
    // The arguments are button positions, not the dealt values: with 3, 1, 5, 2 dealt, numbers {0,
    // 1, 2, 3} and ops {0, 0, 0} click 3 + 1 + 5 + 2. Operator positions 0 to 3 are +, -, * and /.
    // One operator follows each number until they run out, so pass one fewer operator than numbers
    // and the formula ends on a number.
    auto op = ops.begin();
    for (int n : numbers) {
        kiro.click(numero(n));
        if (op != ops.end()) {
            kiro.click(operador(*op++));
        }
    }
}

}  // namespace

// Qt Test runs each private slot as a test and calls it once per row of the slot with the same
// name plus _data; QFETCH names must match that slot's columns. Each test builds its own Kiro, so
// nothing carries over between them. Deals are queued with deal() before the key that starts the
// game, and the game takes them in that order. A failed check leaves the test function at once.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void startState();
    void layout_data();
    void layout();
    void menu_data();
    void menu();
    void marqueeRunsBeforeTheFirstGame();
    void shortcutsWorkRightAfterStart();
    void entryShowsTheFormulaAndItsPictures();
    void wholeGameByClicks();
    void newGameInTheMiddle_data();
    void newGameInTheMiddle();
    void passiveButtonsChangeNothing();
    void leaving_data();
    void leaving();
};

void MainWindowTest::startState() {
    Kiro kiro;
    QVERIFY(kiro.show());
    QCOMPARE(kiro.window.windowTitle(), QStringLiteral("KIRO"));
    QCOMPARE(kiro.window.centralWidget()->size(), QSize(kClientWidth, kClientHeight));
    QCOMPARE(kiro.window.centralWidget()->palette().color(QPalette::Window), kBlack);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(kiro.window.minimumSize(), kiro.window.maximumSize());
    const Qt::WindowFlags flags = kiro.window.windowFlags();
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // QIcon has no equality operator, so the two icons are compared as rendered images.
    QCOMPARE(kiro.window.windowIcon().pixmap(32, 32).toImage(),
             kiro::ui::pictures::operators_icon().pixmap(32, 32).toImage());

    for (int i = 0; i < 4; ++i) {
        QCOMPARE(kiro.button(numero(i))->text(), QStringLiteral("0"));
        QVERIFY(!kiro.button(numero(i))->isEnabled());
        QVERIFY(!kiro.button(operador(i))->isEnabled());
        QVERIFY(!kiro.button(operador(i))->icon().isNull());
        QCOMPARE(kiro.button(valor(i))->text(), QString());
        // The value slots, and the sign slots below, are enabled from the start although clicking
        // them does nothing; a disabled slot would show its picture greyed.
        QVERIFY(kiro.button(valor(i))->isEnabled());
    }
    for (int k = 0; k < 3; ++k) {
        QVERIFY(kiro.button(signo(k))->isEnabled());
        QVERIFY(kiro.button(signo(k))->icon().isNull());
    }
    QVERIFY(!kiro.button("LIMPIA")->isEnabled());
    QCOMPARE(kiro.button("LIMPIA")->text(), QStringLiteral("CLEAR"));
    QCOMPARE(kiro.button("ABUSCAR")->text(), QStringLiteral("0"));
    QVERIFY(!kiro.button("Command10")->icon().isNull());
    // These padded zeros are only the texts before the first game. During a game the counters are
    // plain numbers such as 1 and 10, and after its end they read 00 and 0.
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("000"));
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("00000"));
    QCOMPARE(kiro.text("MENSAJE"), QString());
    QCOMPARE(visible_frame(kiro), -1);
    // Timer1 steps the marquee while no game is on, Timer2 turns the clock during one. The tests
    // expect them to swap when a game starts or ends, and both to stand still while the end box is
    // open and after leaving.
    QVERIFY(kiro.timer("Timer1")->isActive());
    QCOMPARE(kiro.timer("Timer1")->interval(), 150);
    QVERIFY(!kiro.timer("Timer2")->isActive());
    QCOMPARE(kiro.timer("Timer2")->interval(), 500);

    // Disabled operator buttons show their pictures greyed, not in red.
    QVERIFY(face_centre(kiro.button(operador(0))) != kRed);
}

void MainWindowTest::layout_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("rect");  // in pixels; auto-size labels: the designed width
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QColor>("colour");  // labels only
    QTest::addColumn<QString>("text");   // labels only
    // An invalid colour makes layout() skip the text and colour checks. That is why NUMERO(0) can
    // carry an empty text here although it shows 0, and why HORA(5), itself a label, is checked
    // for its place only.
    const QColor none;
    QTest::newRow("Label4") << "Label4" << kLabel4 << true << kMagenta << "JUGADA : ";
    QTest::newRow("JUGADA") << "JUGADA" << kJugada << false << kYellow << "000";
    QTest::newRow("Label5") << "Label5" << kLabel5 << true << kMagenta << "PUNTAJE : ";
    QTest::newRow("PUNTOS") << "PUNTOS" << kPuntos << false << kYellow << "00000";
    QTest::newRow("HORA(5)") << "HORA(5)" << kClock << false << none << "";
    QTest::newRow("VALOR(0)") << "VALOR(0)" << kValor0 << false << none << "";
    QTest::newRow("SIGNO(0)") << "SIGNO(0)" << kSigno0 << false << none << "";
    QTest::newRow("SIGNO(2)") << "SIGNO(2)" << kSigno2 << false << none << "";
    QTest::newRow("VALOR(3)") << "VALOR(3)" << kValor3 << false << none << "";
    QTest::newRow("Command10") << "Command10" << kCommand10 << false << none << "";
    QTest::newRow("ABUSCAR") << "ABUSCAR" << kABuscar << false << none << "";
    QTest::newRow("Label1") << "Label1" << kLabel1 << false << kMagenta << "A BUSCAR";
    QTest::newRow("NUMERO(0)") << "NUMERO(0)" << kNumero0 << false << none << "";
    QTest::newRow("NUMERO(3)") << "NUMERO(3)" << kNumero3 << false << none << "";
    QTest::newRow("OPERADOR(0)") << "OPERADOR(0)" << kOperador0 << false << none << "";
    QTest::newRow("OPERADOR(3)") << "OPERADOR(3)" << kOperador3 << false << none << "";
    QTest::newRow("LIMPIA") << "LIMPIA" << kLimpia << false << none << "";
    QTest::newRow("Label3") << "Label3" << kLabel3 << true << kMagenta << "A  UTILIZAR";
    QTest::newRow("Label2") << "Label2" << kLabel2 << true << kMagenta << "OPERADORES";
    QTest::newRow("MENSAJE") << "MENSAJE" << kMensaje << false << kYellow << "";
}

void MainWindowTest::layout() {
    QFETCH(QString, control);
    QFETCH(QRect, rect);
    QFETCH(bool, autoSize);
    QFETCH(QColor, colour);
    QFETCH(QString, text);
    Kiro kiro;
    const QWidget* widget = kiro.find<QWidget>(control);
    if (autoSize) {
        // The label is as wide as its text, which in a metric twin of Arial is about the designed
        // width.
        QCOMPARE(widget->pos(), rect.topLeft());
        QCOMPARE(widget->height(), rect.height());
        // Integer division sets the tolerance: a designed width of 100 pixels allows 12 either
        // way.
        QVERIFY2(qAbs(widget->width() - rect.width()) <= rect.width() / 8,
                 qPrintable(QString::number(widget->width())));
    } else {
        QCOMPARE(widget->geometry(), rect);
    }
    // The cast gives null for buttons, so they stop at the geometry check above.
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && colour.isValid()) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        // The label must not paint a background of its own, so that the window's black shows
        // behind the text.
        QVERIFY(!label->autoFillBackground());
    }
}

// The menu's items in their order: the levels', then AYUDA and SALIR. Their
// object names run from X2 in the same order.
struct MenuItem {
    QString caption;
    QKeySequence key;
};
QList<MenuItem> menu_items() {
    QList<MenuItem> items;
    for (const LevelFacts& level : kLevelFacts) {
        // PortableText reads key names in their fixed English form, so the expected shortcuts do
        // not depend on the language the test runs in.
        items.append({shown(level.item),
                      QKeySequence::fromString(shown(level.key), QKeySequence::PortableText)});
    }
    items.append({QStringLiteral("&AYUDA"), QKeySequence(Qt::Key_F1)});
    items.append({QStringLiteral("&SALIR"), QKeySequence(Qt::CTRL | Qt::Key_X)});
    return items;
}
// Position 0 is X2, because X1 is the menu itself.
QString item_name(qsizetype position) {
    return QStringLiteral("X%1").arg(position + 2);
}

void MainWindowTest::menu_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("key");
    const QList<MenuItem> items = menu_items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString name = item_name(i);
        QTest::newRow(qPrintable(name)) << name << items[i].caption << items[i].key;
    }
}

void MainWindowTest::menu() {
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, key);
    Kiro kiro;
    const QList<QAction*> bar = kiro.window.menuBar()->actions();
    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar.first()->text(), QStringLiteral("&OPCIONES"));
    // A separator is an action too, and would add its own name to the list compared below. That
    // comparison therefore settles the number of items, their order and the lack of anything
    // between them.
    const QList<QAction*> items = bar.first()->menu()->actions();
    QStringList names;
    for (const QAction* action : items) {
        names << action->objectName();
    }
    QStringList promised;
    for (qsizetype i = 0; i < menu_items().size(); ++i) {
        promised << item_name(i);
    }
    QCOMPARE(names, promised);
    const QAction* action = kiro.find<QAction>(item);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), key);
    QVERIFY(action->isEnabled());
    QVERIFY(action->isVisible());
}

void MainWindowTest::marqueeRunsBeforeTheFirstGame() {
    Kiro kiro;
    QVERIFY(kiro.show());
    // This text stands for only one 150 ms step, so it has to be caught by polling while events
    // run, not by one wait and one look.
    QTRY_COMPARE_WITH_TIMEOUT(kiro.text("MENSAJE"), kFirstMarqueeStep, 1000);
    // The default wait of five seconds covers about 33 steps of the marquee.
    QTRY_VERIFY(kiro.text("MENSAJE").startsWith(QStringLiteral("       NO UTILIZAR")));
}

void MainWindowTest::shortcutsWorkRightAfterStart() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());
    // The key is sent with no click or focus change before it, so the shortcut must work from the
    // state the window opens in.
    kiro.key(Qt::Key_F2);
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("1"));
    QCOMPARE(kiro.button(numero(2))->text(), QStringLiteral("5"));
    QVERIFY(!kiro.timer("Timer1")->isActive());
    QVERIFY(kiro.timer("Timer2")->isActive());
}

void MainWindowTest::entryShowsTheFormulaAndItsPictures() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);

    kiro.click(numero(0));
    QCOMPARE(kiro.button(valor(0))->text(), QStringLiteral("3"));
    // A formula alternates: after a number only operators can be clicked, and after an operator
    // only numbers.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!kiro.button(numero(i))->isEnabled());
        QVERIFY(kiro.button(operador(i))->isEnabled());
    }
    QCOMPARE(face_centre(kiro.button(operador(2))), kRed);

    kiro.click(operador(2));
    // The slot shows a picture and no text, so its accessible name tells which operator it holds.
    QCOMPARE(kiro.button(signo(0))->accessibleName(), QStringLiteral("MULTIPLICACION"));
    // The slot stays enabled, so its picture is in colour while the operators are greyed.
    QCOMPARE(face_centre(kiro.button(signo(0))), kRed);
    QVERIFY(face_centre(kiro.button(operador(2))) != kRed);

    // CLEAR takes back one entry at a time, the latest first: this click removes the operator and
    // lets another be chosen, the next removes the number, and the third finds nothing left and
    // says so.
    kiro.click("LIMPIA");
    QVERIFY(kiro.button(signo(0))->icon().isNull());
    QVERIFY(kiro.button(operador(0))->isEnabled());
    kiro.click("LIMPIA");
    QCOMPARE(kiro.button(valor(0))->text(), QString());
    kiro.click("LIMPIA");
    QCOMPARE(kiro.text("MENSAJE"), QStringLiteral("NO HAY NADA QUE BORRAR !"));
}

void MainWindowTest::wholeGameByClicks() {
    Kiro kiro;
    for (int play = 0; play < 3; ++play) {
        // The first three plays share these numbers, so a right, a wrong and an invalid formula
        // can be tried against the same target.
        kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});  // target 11
    }
    // The operator codes of deal() are one above the button positions: 1 is +, 3 is * and 4 is /,
    // while enter() uses 0, 2 and 3.
    kiro.deal("1", {4, 2, 6, 1}, {3, 1, 4});  // 4 * 2 = 8, + 6 = 14, / 1 = 14
    // From the fifth play to the last.
    for (int play = 5; play <= kiro::test_support::kPlaysPerGame; ++play) {
        // Three deals, one more, and these make exactly one per play; the test ends by checking
        // that none is left over.
        kiro.deal("1", {1, 4, 2, 3}, {1, 1, 1});  // target 10
    }
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    QCOMPARE(kiro.button("ABUSCAR")->text(), QStringLiteral("11"));
    QVERIFY(kiro.button("LIMPIA")->isEnabled());

    // A right answer adds 10 points, and a wrong or invalid one takes 3 on this level. The score
    // therefore runs 10, 7, 4, 14 over the first four plays.
    enter(kiro, {0, 1, 2, 3}, {0, 0, 0});  // 3 + 1 + 5 + 2
    QCOMPARE(kiro.text("MENSAJE"), QStringLiteral("OK ... BUENA RESPUESTA !"));
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("10"));
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("2"));
    QCOMPARE(kiro.button(valor(0))->text(), QString());

    // Let the clock turn during the game.
    QTRY_VERIFY_WITH_TIMEOUT(visible_frame(kiro) >= 1, 2000);

    enter(kiro, {0, 1, 2, 3}, {2, 1, 0});  // 3 * 1 - 5 + 2
    QCOMPARE(kiro.text("MENSAJE"), QStringLiteral("3 * 1 - 5 + 2 = 0 ... TU ESTABAS BUSCANDO 11"));
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("7"));
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("3"));

    // The first number is used twice. The play is judged invalid for that, costs the same as a
    // wrong one and still moves the game on to the next deal.
    enter(kiro, {0, 0, 1, 2}, {0, 0, 0});  // 3 + 3 + 1 + 5
    QCOMPARE(kiro.text("MENSAJE"),
             QStringLiteral("JUGADA INVALIDA ... HA REPETIDO UNO DE LOS NUMEROS !"));
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("4"));
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("4"));
    QCOMPARE(kiro.button("ABUSCAR")->text(), QStringLiteral("14"));

    enter(kiro, {0, 1, 2, 3}, {2, 0, 3});  // 4 * 2 + 6 / 1
    QCOMPARE(kiro.text("MENSAJE"), QStringLiteral("OK ... BUENA RESPUESTA !"));
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("14"));
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("5"));
    QCOMPARE(kiro.button("ABUSCAR")->text(), QStringLiteral("10"));

    // The plays after the fifth, in a longer game, as wrong as its last.
    const int last = kiro::test_support::kPlaysPerGame;
    // Runs no turn when the game has five plays, since the last play is entered separately below,
    // with the box handler in place.
    for (int play = 5; play < last; ++play) {
        enter(kiro, {0, 1, 2, 3}, {3, 0, 1});  // 1 / 4 + 2 - 3
    }
    // After four plays the score is 14, and the final wrong play takes 3, which gives 11. Each
    // play between the fourth and the last takes the level's penalty once more: ten plays at 3
    // points would end on 11 - 5 * 3 = -4.
    const QString score =
        QString::number(11 - (last - 5) * kiro::test_support::kLevelFacts[0].wrong);

    const int frame_before_end = visible_frame(kiro);
    // Rejects both -1 and -2, so exactly one frame is showing and the comparison after the game
    // means something.
    QVERIFY(frame_before_end >= 0);
    BoxSeen seen;
    answer_next_box(kiro, seen);
    enter(kiro, {0, 1, 2, 3}, {3, 0, 1});  // 1 / 4 + 2 - 3
    // 1 / 4 is .25, plus 2 is 2.25, minus 3 is -.75; the game writes it without a zero before the
    // point.
    const QString verdict = QStringLiteral("1 / 4 + 2 - 3 = -.75 ... TU ESTABAS BUSCANDO 10");

    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("KIRO"));
    QCOMPARE(seen.text, QStringLiteral("FIN DEL JUEGO, SU PUNTAJE ES DE ") + score);
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.mensaje, verdict);
    QCOMPARE(seen.puntos, score);
    QCOMPARE(seen.jugada, QString::number(last));
    QCOMPARE(seen.abuscar, QStringLiteral("10"));
    QCOMPARE(seen.valores, QString());
    QVERIFY(!seen.any_sign);
    QVERIFY(!seen.any_entry_enabled);
    QVERIFY(!seen.timer_running);

    // After the box: counters reset, the last numbers stay disabled, the marquee takes over.
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("0"));
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("00"));
    QCOMPARE(kiro.button("ABUSCAR")->text(), QStringLiteral("00"));
    // Must be read before events run again, because the marquee's next step replaces the verdict.
    QCOMPARE(kiro.text("MENSAJE"), verdict);
    const QStringList numbers{"1", "4", "2", "3"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(kiro.button(numero(i))->text(), numbers[i]);
        QVERIFY(!kiro.button(numero(i))->isEnabled());
    }
    QVERIFY(!kiro.button("LIMPIA")->isEnabled());
    QVERIFY(kiro.timer("Timer1")->isActive());
    QVERIFY(!kiro.timer("Timer2")->isActive());
    // The verdict has 47 characters and the marquee shows 70, so the length alone tells that the
    // marquee has taken over.
    QTRY_COMPARE_WITH_TIMEOUT(kiro.text("MENSAJE").size(), 70, 1000);
    QCOMPARE(visible_frame(kiro), frame_before_end);  // frozen, still shown
    QCOMPARE(kiro.random.remaining(), std::size_t(0));
}

void MainWindowTest::newGameInTheMiddle_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("nivel");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("target");
    // The targets are the sums of the dealt numbers, as all three operators are +: 2 + 5 + 6 + 1 =
    // 14, and 9 + 8 + 7 + 6 = 30 on level 2.
    QTest::newRow("F2") << int(Qt::Key_F2) << "1" << QStringList{"2", "5", "6", "1"} << "14";
    QTest::newRow("F3") << int(Qt::Key_F3) << "2" << QStringList{"9", "8", "7", "6"} << "30";
}

void MainWindowTest::newGameInTheMiddle() {
    QFETCH(int, key);
    QFETCH(QString, nivel);
    QFETCH(QStringList, numbers);
    QFETCH(QString, target);
    Kiro kiro;
    // One deal for the play that is finished, one for the play that is broken off, and then the
    // row's own for the new game.
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    kiro.deal(qPrintable(nivel),
              {numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()},
              {1, 1, 1});
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    enter(kiro, {0, 1, 2, 3}, {0, 0, 0});  // a right play, so there is a score to lose
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("10"));
    // The clock has to be past frame 0 first; otherwise a new game that set it back to 0 would
    // look the same as one that left it alone.
    QTRY_VERIFY_WITH_TIMEOUT(visible_frame(kiro) >= 1, 2000);
    // Leaves half a formula behind, a number and an operator, which the new game must clear away.
    kiro.click(numero(1));
    kiro.click(operador(3));
    // With the focus on a button, the key press reaches that button first, and the shortcut must
    // still start the game.
    kiro.button("LIMPIA")->setFocus();

    const int frame = visible_frame(kiro);
    kiro.key(key);
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("1"));
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("0"));
    QCOMPARE(kiro.text("MENSAJE"), QString());
    QCOMPARE(kiro.button("ABUSCAR")->text(), target);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(kiro.button(numero(i))->text(), numbers[i]);
        QVERIFY(kiro.button(numero(i))->isEnabled());
        QCOMPARE(kiro.button(valor(i))->text(), QString());
    }
    for (int k = 0; k < 3; ++k) {
        QVERIFY(kiro.button(signo(k))->icon().isNull());
    }
    QVERIFY(kiro.button("LIMPIA")->isEnabled());
    // The clock goes on from where it stood.
    QCOMPARE(visible_frame(kiro), frame);
    // The modulo covers the turn from frame 7 back to 0.
    QTRY_COMPARE_WITH_TIMEOUT(visible_frame(kiro), (frame + 1) % 8, 2000);
    QCOMPARE(kiro.random.remaining(), std::size_t(0));
}

void MainWindowTest::passiveButtonsChangeNothing() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    kiro.click(numero(0));
    kiro.click(operador(1));
    // Taken in the middle of a formula, where a stray click would have something to spoil.
    const QMap<QString, QString> before = snapshot(kiro);

    QStringList passive{"ABUSCAR", "Command10"};
    for (int i = 0; i < 4; ++i) {
        passive << valor(i);
    }
    for (int k = 0; k < 3; ++k) {
        passive << signo(k);
    }
    for (const QString& name : passive) {
        kiro.click(name);
        // Compared after each click, so a change that a later click undid would still be caught.
        QCOMPARE(snapshot(kiro), before);
    }

    // The formula goes on where it stood.
    kiro.click(numero(2));
    // The 5 lands in the second slot, so the passive clicks neither moved the entry position nor
    // dropped the operator.
    QCOMPARE(kiro.button(valor(1))->text(), QStringLiteral("5"));
}

void MainWindowTest::leaving_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("inGame");
    QTest::newRow("close box, idle") << "close box" << false;
    QTest::newRow("close box, in a game") << "close box" << true;
    QTest::newRow("Ctrl+X, idle") << "Ctrl+X" << false;
    QTest::newRow("Ctrl+X, in a game") << "Ctrl+X" << true;
    QTest::newRow("SALIR, in a game") << "SALIR" << true;
}

void MainWindowTest::leaving() {
    QFETCH(QString, route);
    QFETCH(bool, inGame);
    Kiro kiro;
    QVERIFY(kiro.show());
    if (inGame) {
        kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
        kiro.key(Qt::Key_F2);
        kiro.click(numero(0));
        // The running timer is checked here so that finding it stopped at the end proves that
        // leaving stopped it.
        QVERIFY(kiro.timer("Timer2")->isActive());
    } else {
        QVERIFY(kiro.timer("Timer1")->isActive());
    }

    if (route == QLatin1String("close box")) {
        // The window system's close request, as the close box or Alt+F4 send it.
        QCloseEvent request;
        // The event goes to the QWindow behind the widget, where the platform delivers such
        // requests; that handle exists because the window has been shown. sendEvent() handles it
        // before returning and does not take ownership, so an event on the stack will do.
        QCoreApplication::sendEvent(kiro.window.windowHandle(), &request);
    } else if (route == QLatin1String("Ctrl+X")) {
        kiro.key(Qt::Key_X, Qt::ControlModifier);
    } else {
        // SALIR is the last item, an order that menu() checks, and it is triggered without opening
        // the menu.
        kiro.find<QMenu>("X1")->actions().last()->trigger();
    }

    QCOMPARE(kiro.leaves, 1);
    QVERIFY(!kiro.window.isVisible());
    QVERIFY(!kiro.timer("Timer1")->isActive());
    QVERIFY(!kiro.timer("Timer2")->isActive());
    const QString message = kiro.text("MENSAJE");
    const int frame = visible_frame(kiro);
    // With both timers stopped, nothing is left to step the marquee or the clock.
    kiro::test::run_queued_events();
    QCOMPARE(kiro.text("MENSAJE"), message);
    QCOMPARE(visible_frame(kiro), frame);

    // Another close request finds the window gone: no second farewell.
    kiro.window.close();
    QCOMPARE(kiro.leaves, 1);
}

// Creates the QApplication that widgets need and runs the slots. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// KIRO as a screen reader meets it: the names, descriptions and states of its
// controls through Qt's accessibility interfaces, and play through their
// Press action.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QMessageBox>
#include <QtGlobal>
#include <QtTest>
#include <functional>
#include <initializer_list>
#include <utility>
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

constexpr int kPlays = kiro::test_support::kPlaysPerGame;

QAccessibleInterface* accessible(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (iface == nullptr) {
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    }
    return iface;
}

QString name_of(QWidget* widget) {
    return accessible(widget)->text(QAccessible::Name);
}

QString description_of(QWidget* widget) {
    return accessible(widget)->text(QAccessible::Description);
}

// Runs the accessible Press action, as a screen reader does; false if the control has none.
bool press(QWidget* widget) {
    QAccessibleActionInterface* actions = accessible(widget)->actionInterface();
    if (actions == nullptr ||
        !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        return false;
    }
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

const QString kHowToStart = QString::fromLatin1(kiro::test_support::kHowToStart.data(),
                                                qsizetype(kiro::test_support::kHowToStart.size()));
const QString kWarning = QString::fromLatin1(kiro::test_support::kMarqueeWarning.data(),
                                             qsizetype(kiro::test_support::kMarqueeWarning.size()));

// Every interface below `root` in the accessible tree, depth first.
void walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* child = root->child(i)) {
            visit(child);
            walk(child, visit);
        }
    }
}

// What a screen reader is told to say, as it is told: Qt's announcement from
// Qt 6.8 on, before that a notification shown anew, whose name is the words.
// Orca 48 drops an announcement that follows another within 0.1 s unless the
// focused control makes it, so one made by another while a control has the
// focus is not heard here.
QStringList* g_heard = nullptr;

void hear(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const QWidget* focus = QApplication::focusWidget();
    if (event->type() == QAccessible::Announcement &&
        (focus == nullptr || event->object() == focus)) {
        g_heard->append(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
    }
#else
    QAccessibleInterface* iface = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && iface != nullptr &&
        iface->role() == QAccessible::Notification) {
        g_heard->append(iface->text(QAccessible::Name));
    }
#endif
}

// Catches what is said while it lives, as a screen reader that has just
// started listening: Qt tells of changes only while one does.
struct Listener {
    QStringList heard;
    Listener() {
        g_heard = &heard;
        QAccessible::installUpdateHandler(hear);
        // As Qt's own tests do: the platform's accessibility on, which a screen
        // reader would switch on and no public call does.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~Listener() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        g_heard = nullptr;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    // What was said since the last call.
    QStringList take() { return std::exchange(heard, {}); }
};

QString focused() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

}  // namespace

class MainAccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void atStart_data();
    void atStart();
    void everyShownControlCanBeRead();
    void namesFollowThePlay();
    void pressActionPlaysLikeAClick();
    void messageLineInAndOutOfAGame();
    void messageLineAfterTheGameOver();
    void eachActionIsSaidAsItHappens();
    void theLastVerdictIsSaidBeforeTheEndOfGameBox();
    void tabOrderForAPlayer();
    void focusStaysOnTheRowInPlay();
    void theStateOnRequest();
    void refusedKeysAreSaid();
    void aPressTheBoardNoLongerTakesIsRefusedAloud();
    void aClickOnADisabledButtonIsRefusedAloud();
    void typedKeysLeaveTheFocusWhereNoKeyMovesIt();
};

void MainAccessibilityTest::atStart_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("enabled");
    const int button = QAccessible::Button;
    const int text = QAccessible::StaticText;
    const auto row = [](const QString& control, int role, const QString& name,
                        const QString& description, bool enabled) {
        QTest::newRow(qPrintable(control)) << control << role << name << description << enabled;
    };
    for (int i = 0; i < 4; ++i) {
        row(numero(i), button, "0", "NUMERO A UTILIZAR", false);
    }
    const QStringList operators{"SUMA", "RESTA", "MULTIPLICACION", "DIVISION"};
    for (int i = 0; i < 4; ++i) {
        row(operador(i), button, operators[i], "", false);
    }
    for (int k = 0; k < 4; ++k) {
        row(valor(k), button, "", QStringLiteral("NUMERO %1 DE LA FORMULA").arg(k + 1), true);
    }
    for (int k = 0; k < 3; ++k) {
        row(signo(k), button, "", QStringLiteral("OPERADOR %1 DE LA FORMULA").arg(k + 1), true);
    }
    row("Command10", button, "IGUAL", "", true);
    row("ABUSCAR", button, "0", "NUMERO A BUSCAR. " + kHowToStart, true);
    row("LIMPIA", button, "CLEAR", "BORRA LO ULTIMO INGRESADO", false);
    row("JUGADA", text, "000", "NUMERO DE JUGADA", true);
    row("PUNTOS", text, "00000", "PUNTAJE", true);
    row("MENSAJE", text, "", "MENSAJE", true);
    row("Label1", text, "A BUSCAR", "", true);
    row("Label2", text, "OPERADORES", "", true);
    row("Label3", text, "A  UTILIZAR", "", true);
    row("Label4", text, "JUGADA : ", "", true);
    row("Label5", text, "PUNTAJE : ", "", true);
    for (int i = 0; i < 8; ++i) {
        row(QStringLiteral("HORA(%1)").arg(i), QAccessible::Graphic, "RELOJ", "", true);
    }
}

void MainAccessibilityTest::atStart() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, enabled);
    Kiro kiro;
    QWidget* widget = kiro.find<QWidget>(control);
    QAccessibleInterface* iface = accessible(widget);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(!iface->state().disabled, enabled);
}

void MainAccessibilityTest::everyShownControlCanBeRead() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());
    const auto check = [&kiro](const char* stage) {
        int buttons = 0;
        walk(accessible(&kiro.window), [&](QAccessibleInterface* iface) {
            const QString name = iface->text(QAccessible::Name);
            const QString description = iface->text(QAccessible::Description);
            const QString where = QStringLiteral("%1: %2").arg(QString::fromLatin1(stage),
                                                               iface->object()->objectName());
            if (iface->role() == QAccessible::Button) {
                ++buttons;
                // A face with only a picture on it must still say something, unless blank.
                const auto* button = qobject_cast<QPushButton*>(iface->object());
                QVERIFY2(button != nullptr, qPrintable(where));
                if (!button->icon().isNull()) {
                    QVERIFY2(!name.isEmpty(), qPrintable(where));
                }
            }
            const bool control = iface->role() == QAccessible::Button ||
                                 iface->role() == QAccessible::StaticText ||
                                 iface->role() == QAccessible::Graphic;
            if (control && !iface->state().invisible) {
                QVERIFY2(!name.isEmpty() || !description.isEmpty(), qPrintable(where));
            }
        });
        QCOMPARE(buttons, int(kiro.window.findChildren<QPushButton*>().size()));
    };
    check("start");
    kiro.key(Qt::Key_F2);
    kiro.click(numero(0));
    kiro.click(operador(3));
    QTRY_VERIFY(kiro.label(QStringLiteral("HORA(1)"))->isVisible());
    check("in a play");
}

void MainAccessibilityTest::namesFollowThePlay() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});  // target 11
    kiro.deal("1", {4, 2, 6, 1}, {3, 1, 4});
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    const QStringList numbers{"3", "1", "5", "2"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(name_of(kiro.button(numero(i))), numbers[i]);
        QVERIFY(!accessible(kiro.button(numero(i)))->state().disabled);
        QVERIFY(accessible(kiro.button(operador(i)))->state().disabled);
    }
    QCOMPARE(name_of(kiro.button("ABUSCAR")), QStringLiteral("11"));
    QCOMPARE(name_of(kiro.label("JUGADA")), QStringLiteral("1"));

    kiro.click(numero(2));
    QCOMPARE(name_of(kiro.button(valor(0))), QStringLiteral("5"));
    for (int op = 0; op < 4; ++op) {
        kiro.click(operador(op));
        QCOMPARE(name_of(kiro.button(signo(0))),
                 (QStringList{"SUMA", "RESTA", "MULTIPLICACION", "DIVISION"}[op]));
        QCOMPARE(description_of(kiro.button(signo(0))), QStringLiteral("OPERADOR 1 DE LA FORMULA"));
        kiro.click("LIMPIA");
        QCOMPARE(name_of(kiro.button(signo(0))), QString());
    }
    kiro.click(operador(1));
    kiro.click(numero(1));
    kiro.click(operador(2));
    kiro.click(numero(0));
    QCOMPARE(name_of(kiro.button(signo(1))), QStringLiteral("MULTIPLICACION"));
    QCOMPARE(name_of(kiro.button(valor(2))), QStringLiteral("3"));
    kiro.click(operador(0));
    kiro.click(numero(3));  // 5 - 1 * 3 + 2 = 14
    QCOMPARE(name_of(kiro.label("MENSAJE")),
             QStringLiteral("5 - 1 * 3 + 2 = 14 ... TU ESTABAS BUSCANDO 11"));
    QCOMPARE(name_of(kiro.label("PUNTOS")), QStringLiteral("-3"));
    QCOMPARE(name_of(kiro.label("JUGADA")), QStringLiteral("2"));
    QCOMPARE(name_of(kiro.button(valor(0))), QString());
    QCOMPARE(name_of(kiro.button(signo(2))), QString());
    QCOMPARE(name_of(kiro.button(numero(0))), QStringLiteral("4"));
}

void MainAccessibilityTest::pressActionPlaysLikeAClick() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});  // target 11
    kiro.deal("1", {4, 2, 6, 1}, {3, 1, 4});
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);

    QVERIFY(press(kiro.button(numero(0))));
    QTRY_COMPARE(kiro.button(valor(0))->text(), QStringLiteral("3"));
    // A disabled button offers no Press, and one asked for anyway does nothing.
    QVERIFY(!press(kiro.button(numero(1))));
    // A press holds its button down until its click comes: one not pressed
    // down has no click on its way.
    QSignalSpy pressed(kiro.button(numero(1)), &QAbstractButton::pressed);
    accessible(kiro.button(numero(1)))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pressed.count(), 0);
    QVERIFY(!kiro.button(numero(1))->isDown());
    QCOMPARE(kiro.button(valor(1))->text(), QString());

    QVERIFY(press(kiro.button(operador(0))));
    QTRY_COMPARE(name_of(kiro.button(signo(0))), QStringLiteral("SUMA"));
    QVERIFY(press(kiro.button("LIMPIA")));
    QTRY_COMPARE(name_of(kiro.button(signo(0))), QString());
    QVERIFY(press(kiro.button(operador(0))));
    QTRY_COMPARE(name_of(kiro.button(signo(0))), QStringLiteral("SUMA"));

    // The passive formula buttons can be pressed, and change nothing.
    QSignalSpy abuscar_clicked(kiro.button("ABUSCAR"), &QAbstractButton::clicked);
    QSignalSpy valor_clicked(kiro.button(valor(0)), &QAbstractButton::clicked);
    QVERIFY(press(kiro.button("ABUSCAR")));
    QVERIFY(press(kiro.button(valor(0))));
    QTRY_COMPARE(abuscar_clicked.count(), 1);
    QTRY_COMPARE(valor_clicked.count(), 1);
    QCOMPARE(kiro.button(valor(0))->text(), QStringLiteral("3"));
    QCOMPARE(kiro.text("MENSAJE"), QString());

    for (const QString& control : {numero(1), operador(0), numero(2), operador(0), numero(3)}) {
        QVERIFY(press(kiro.button(control)));
        QTRY_VERIFY(!kiro.button(control)->isDown());
    }
    QTRY_COMPARE(name_of(kiro.label("MENSAJE")), QStringLiteral("OK ... BUENA RESPUESTA !"));
    QCOMPARE(name_of(kiro.label("PUNTOS")), QStringLiteral("10"));
}

// How a screen reader hears the message line: the scrolling marquee as its
// whole warning, which holds still, and in a game each message as it comes.
// Over AT-SPI the end-to-end test counts the name changes themselves.
void MainAccessibilityTest::messageLineInAndOutOfAGame() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});  // target 11
    kiro.deal("1", {4, 2, 6, 1}, {3, 1, 4});
    QVERIFY(kiro.show());
    QLabel* mensaje = kiro.label("MENSAJE");

    QTRY_COMPARE(mensaje->text().size(), 70);
    for (int step = 0; step < 3; ++step) {
        QCOMPARE(name_of(mensaje), kWarning);
        const QString shown = mensaje->text();
        QTRY_VERIFY(mensaje->text() != shown);
    }
    QCOMPARE(description_of(mensaje), QStringLiteral("MENSAJE"));

    kiro.key(Qt::Key_F2);
    QCOMPARE(name_of(mensaje), QString());
    kiro.click("LIMPIA");
    QCOMPARE(name_of(mensaje), QStringLiteral("NO HAY NADA QUE BORRAR !"));
    for (const QString& control :
         {numero(0), operador(0), numero(1), operador(0), numero(2), operador(0), numero(3)}) {
        kiro.click(control);
        QCOMPARE(name_of(mensaje), mensaje->text());
    }
    QCOMPARE(name_of(mensaje), QStringLiteral("OK ... BUENA RESPUESTA !"));
}

void MainAccessibilityTest::messageLineAfterTheGameOver() {
    Kiro kiro;
    for (int play = 0; play < kPlays; ++play) {
        kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});  // target 11
    }
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    for (int play = 0; play < kPlays; ++play) {
        if (play == kPlays - 1) {
            on_next_box([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
        }
        for (const QString& control :
             {numero(0), operador(0), numero(1), operador(0), numero(2), operador(0), numero(3)}) {
            kiro.click(control);
        }
    }
    QLabel* mensaje = kiro.label("MENSAJE");
    const QString verdict = QStringLiteral("OK ... BUENA RESPUESTA !");
    QVERIFY(kiro.timer("Timer1")->isActive());
    // Until the marquee's first step the line still shows the last verdict, and says it.
    QCOMPARE(mensaje->text(), verdict);
    QCOMPARE(name_of(mensaje), verdict);
    QTRY_COMPARE(mensaje->text().size(), 70);
    QCOMPARE(name_of(mensaje), kWarning);

    // The next game takes the name back at once.
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());  // offscreen, no window is active again after the box
    kiro.key(Qt::Key_F2);
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("1"));
    QCOMPARE(name_of(mensaje), QString());
}

QTEST_MAIN(MainAccessibilityTest)
#include "main_accessibility_test.moc"

// One utterance per action, and the message line's own text unchanged.
void MainAccessibilityTest::eachActionIsSaidAsItHappens() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});  // target 11
    kiro.deal("1", {4, 2, 6, 1}, {3, 1, 4});  // target 14
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    kiro.deal("1", {4, 2, 6, 1}, {3, 1, 4});
    kiro.deal("2", {7, 2, 9, 4}, {1, 1, 1});  // target 22
    QVERIFY(kiro.show());
    Listener listener;
    // Two steps of the marquee, which a listener does not hear.
    for (int step = 0; step < 2; ++step) {
        const QString shown = kiro.text("MENSAJE");
        QTRY_VERIFY(kiro.text("MENSAJE") != shown);
    }
    QCOMPARE(listener.take(), QStringList());

    kiro.key(Qt::Key_F2);
    QCOMPARE(listener.take(), QStringList{"JUGADA 1. A BUSCAR 11. NUMEROS 3, 1, 5 Y 2"});
    const struct {
        QString control;
        QString heard;
        QString message;  // what the message line shows meanwhile
    } steps[] = {
        {"LIMPIA", "NO HAY NADA QUE BORRAR !", "NO HAY NADA QUE BORRAR !"},
        {numero(0), "3", ""},
        {operador(1), "3 MENOS", ""},
        {"LIMPIA", "BORRADO MENOS, QUEDA 3", ""},
        {operador(0), "3 MAS", ""},
        {numero(1), "3 MAS 1", ""},
        {"LIMPIA", "BORRADO 1, QUEDA 3 MAS", ""},
        {numero(2), "3 MAS 5", ""},
        {operador(2), "3 MAS 5 POR", ""},
        {numero(3), "3 MAS 5 POR 2", ""},
        {operador(0), "3 MAS 5 POR 2 MAS", ""},
        {numero(1),
         "3 MAS 5 POR 2 MAS 1 ES 17 ... TU ESTABAS BUSCANDO 11. PUNTAJE MENOS 3. "
         "JUGADA 2. A BUSCAR 14. NUMEROS 4, 2, 6 Y 1",
         "3 + 5 * 2 + 1 = 17 ... TU ESTABAS BUSCANDO 11"},
    };
    for (const auto& step : steps) {
        kiro.click(step.control);
        QCOMPARE(listener.take(), QStringList{step.heard});
        QCOMPARE(kiro.text("MENSAJE"), step.message);
    }
    for (const QString& control :
         {numero(0), operador(2), numero(1), operador(0), numero(2), operador(3), numero(3)}) {
        kiro.click(control);
    }
    QCOMPARE(listener.take().last(), QStringLiteral("OK ... BUENA RESPUESTA ! PUNTAJE 7. "
                                                    "JUGADA 3. A BUSCAR 11. NUMEROS 3, 1, 5 Y 2"));
    QCOMPARE(kiro.text("MENSAJE"), QStringLiteral("OK ... BUENA RESPUESTA !"));
    for (const QString& control :
         {numero(0), operador(0), numero(0), operador(0), numero(1), operador(0), numero(2)}) {
        kiro.click(control);
    }
    QCOMPARE(listener.take().last(),
             QStringLiteral("JUGADA INVALIDA ... HA REPETIDO UNO DE LOS NUMEROS ! PUNTAJE 4. "
                            "JUGADA 4. A BUSCAR 14. NUMEROS 4, 2, 6 Y 1"));

    // A new game at the other level, in the middle of this one.
    kiro.key(Qt::Key_F3);
    QCOMPARE(listener.take(), QStringList{"JUGADA 1. A BUSCAR 22. NUMEROS 7, 2, 9 Y 4"});
}

void MainAccessibilityTest::theLastVerdictIsSaidBeforeTheEndOfGameBox() {
    Kiro kiro;
    for (int play = 0; play < kPlays; ++play) {
        kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});  // target 11
    }
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    Listener listener;
    QString box_name;
    QString box_prompt;
    QString box_title;
    QString box_description;
    for (int play = 0; play < kPlays; ++play) {
        if (play == kPlays - 1) {
            on_next_box([&](QMessageBox& box) {
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
                box_name = iface->text(QAccessible::Name);
                box_prompt = box.text();
                box_title = box.windowTitle();
                box_description = iface->text(QAccessible::Description);
                box.button(QMessageBox::Ok)->click();
            });
        }
        for (const QString& control :
             {numero(0), operador(0), numero(1), operador(0), numero(2), operador(1), numero(3)}) {
            kiro.click(control);
        }
    }
    // A screen reader reads an opening box by its name, then its prompt.
    const int score = -kPlays * kiro::test_support::kLevelFacts[0].wrong;
    QCOMPARE(box_name, QStringLiteral("3 MAS 1 MAS 5 MENOS 2 ES 7 ... TU ESTABAS BUSCANDO 11. "
                                      "PUNTAJE MENOS %1")
                           .arg(-score));
    QCOMPARE(box_prompt, QStringLiteral("FIN DEL JUEGO, SU PUNTAJE ES DE %1").arg(score));
    QCOMPARE(box_title, QStringLiteral("KIRO"));  // what the eye reads stays
    // The prompt is the description too where the readers beside that Qt
    // read a dialog's description in place of its labels.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(box_description, box_prompt);
#else
    QCOMPARE(box_description, QString());
#endif
    // Nothing is announced after the last verdict's last number: the box says it all.
    QCOMPARE(listener.heard.last(), QStringLiteral("3 MAS 1 MAS 5 MENOS"));
    // The target has the focus as the window is active again (offscreen, no
    // window is): the first control that still takes it, F2 or F3 next.
    QCOMPARE(kiro.window.focusWidget(), kiro.button("ABUSCAR"));
}

// Tab goes through what a player uses first, the enabled numbers or
// operators, CLEAR and the target, then the formula row.
void MainAccessibilityTest::tabOrderForAPlayer() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());
    QCOMPARE(focused(), QStringLiteral("ABUSCAR"));
    kiro.key(Qt::Key_F2);
    QCOMPARE(focused(), numero(0));
    const QStringList rest{"LIMPIA", "ABUSCAR", valor(0), signo(0), valor(1),
                           signo(1), valor(2),  signo(2), valor(3), "Command10"};
    const auto tabs = [&kiro](int count, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QStringList seen;
        for (int i = 0; i < count; ++i) {
            kiro.key(modifiers == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            seen << focused();
        }
        return seen;
    };
    QCOMPARE(tabs(14),
             QStringList({numero(1), numero(2), numero(3)}) + rest + QStringList{numero(0)});
    QCOMPARE(tabs(2, Qt::ShiftModifier), (QStringList{"Command10", valor(3)}));

    kiro.click(numero(1));
    kiro.button(operador(0))->setFocus();
    QCOMPARE(tabs(14), QStringList({operador(1), operador(2), operador(3)}) + rest +
                           QStringList{operador(0)});
}

// A number or an operator pressed from the keyboard: the focus goes to the
// first button of the row that the next entry takes, and CLEAR keeps it.
void MainAccessibilityTest::focusStaysOnTheRowInPlay() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    kiro.deal("1", {4, 2, 6, 1}, {3, 1, 4});
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    const struct {
        QString focus;  // pressed with Space
        QString then_focused;
    } steps[] = {
        {numero(2), operador(0)}, {operador(3), numero(0)}, {"LIMPIA", "LIMPIA"},
        {operador(1), numero(0)}, {numero(0), operador(0)}, {"LIMPIA", "LIMPIA"},
        {numero(3), operador(0)}, {operador(0), numero(0)}, {numero(1), operador(0)},
        {operador(0), numero(0)}, {numero(0), numero(0)},  // judged, the next play dealt
    };
    for (const auto& step : steps) {
        kiro.button(step.focus)->setFocus();
        kiro.key(Qt::Key_Space);
        QCOMPARE(focused(), step.then_focused);
    }
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("2"));
}

// F5, and Space or Enter on the target, say where the game stands; the
// board and the message line stay as they are.
void MainAccessibilityTest::theStateOnRequest() {
    Kiro kiro;
    for (int play = 0; play < kPlays; ++play) {
        kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});  // target 11
    }
    QVERIFY(kiro.show());
    Listener listener;
    kiro.key(Qt::Key_F5);
    QCOMPARE(listener.take(), QStringList{kHowToStart});
    kiro.key(Qt::Key_F2);
    listener.take();
    kiro.click(numero(2));
    kiro.click(operador(1));
    const QStringList mid{
        QStringLiteral("JUGADA 1 DE %1. A BUSCAR 11. QUEDAN 3, 1 Y 2. FORMULA 5 MENOS. PUNTAJE 0.")
            .arg(kPlays)};
    listener.take();
    kiro.key(Qt::Key_F5);
    QCOMPARE(listener.take(), mid);
    kiro.button("ABUSCAR")->setFocus();
    for (const int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        kiro.key(key);
        QCOMPARE(listener.take(), mid);
        QCOMPARE(focused(), QStringLiteral("ABUSCAR"));
    }
    QCOMPARE(kiro.button(valor(0))->text(), QStringLiteral("5"));
    QCOMPARE(name_of(kiro.button(signo(0))), QStringLiteral("RESTA"));
    QCOMPARE(kiro.text("MENSAJE"), QString());
    // In a game the target is described by what it is alone.
    QCOMPARE(description_of(kiro.button("ABUSCAR")), QStringLiteral("NUMERO A BUSCAR"));

    kiro.click("LIMPIA");
    kiro.click("LIMPIA");
    for (int play = 0; play < kPlays; ++play) {
        if (play == kPlays - 1) {
            on_next_box([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
        }
        for (const QString& control :
             {numero(0), operador(0), numero(0), operador(0), numero(1), operador(0), numero(2)}) {
            kiro.click(control);
        }
    }
    QCOMPARE(kiro.text("PUNTOS"), QStringLiteral("0"));
    QVERIFY(kiro.show());  // offscreen, no window is active again after the box
    listener.take();
    kiro.key(Qt::Key_F5);
    QCOMPARE(listener.take(),
             QStringList{QStringLiteral("ULTIMO PUNTAJE MENOS %1. ")
                             .arg(kPlays * kiro::test_support::kLevelFacts[0].wrong) +
                         kHowToStart});
    QCOMPARE(description_of(kiro.button("ABUSCAR")), "NUMERO A BUSCAR. " + kHowToStart);
}

// A playing key the board does not take says why, and changes nothing.
void MainAccessibilityTest::refusedKeysAreSaid() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());
    Listener listener;
    const struct {
        int key;
        QString heard;  // "" where the key is taken
    } steps[] = {
        {Qt::Key_3, kHowToStart},
        {Qt::Key_Plus, kHowToStart},
        {Qt::Key_Backspace, kHowToStart},
        {Qt::Key_F2, ""},
        {Qt::Key_Plus, "FALTA UN NUMERO"},
        {Qt::Key_Slash, "FALTA UN NUMERO"},
        {Qt::Key_9, "9 NO ESTA EN LA JUGADA"},
        {Qt::Key_0, "0 NO ESTA EN LA JUGADA"},
        {Qt::Key_5, ""},
        {Qt::Key_1, "FALTA UN OPERADOR"},
        {Qt::Key_8, "8 NO ESTA EN LA JUGADA"},
        {Qt::Key_Minus, ""},
        {Qt::Key_Asterisk, "FALTA UN NUMERO"},
    };
    for (const auto& step : steps) {
        const QString before = kiro.button(valor(0))->text() + name_of(kiro.button(signo(0))) +
                               kiro.button(valor(1))->text();
        kiro.key(step.key);
        const QStringList heard = listener.take();
        if (step.heard.isEmpty()) {
            QVERIFY(!heard.isEmpty());
            QVERIFY(!heard.last().contains(QLatin1String("FALTA")));
        } else {
            QCOMPARE(heard, QStringList{step.heard});
            QCOMPARE(kiro.button(valor(0))->text() + name_of(kiro.button(signo(0))) +
                         kiro.button(valor(1))->text(),
                     before);
        }
    }
    QCOMPARE(kiro.button(valor(0))->text(), QStringLiteral("5"));
    QCOMPARE(name_of(kiro.button(signo(0))), QStringLiteral("RESTA"));
    QCOMPARE(kiro.text("MENSAJE"), QString());
}

// Keys typed from the first number: the focus leaves it once, for the equals
// sign, which no play switches off, and stays there from play to play.
void MainAccessibilityTest::typedKeysLeaveTheFocusWhereNoKeyMovesIt() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    kiro.deal("1", {4, 2, 6, 1}, {3, 1, 4});
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    QCOMPARE(focused(), numero(0));
    for (const int key : {Qt::Key_5, Qt::Key_Plus, Qt::Key_3, Qt::Key_Backspace, Qt::Key_1,
                          Qt::Key_Asterisk, Qt::Key_2, Qt::Key_Minus, Qt::Key_3}) {
        kiro.key(key);
        QCOMPARE(focused(), QStringLiteral("Command10"));
    }
    QCOMPARE(kiro.text("JUGADA"), QStringLiteral("2"));
}

// Two Press actions back to back, as a switch or voice tool sends them: the
// second click comes after its button went off, and says why it took nothing.
void MainAccessibilityTest::aPressTheBoardNoLongerTakesIsRefusedAloud() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F2);
    Listener listener;
    QVERIFY(press(kiro.button(numero(0))));
    QVERIFY(press(kiro.button(numero(1))));
    QTRY_COMPARE(listener.heard.size(), 2);
    QCOMPARE(listener.take(), (QStringList{"3", "FALTA UN OPERADOR"}));
    QVERIFY(press(kiro.button(operador(0))));
    QVERIFY(press(kiro.button(operador(1))));
    QTRY_COMPARE(listener.heard.size(), 2);
    QCOMPARE(listener.take(), (QStringList{"3 MAS", "FALTA UN NUMERO"}));
    QCOMPARE(kiro.button(valor(1))->text(), QString());
    QCOMPARE(name_of(kiro.button(signo(1))), QString());
}

// A click on a disabled button, as a screen reader's own click sends it,
// says why it takes nothing; one on an enabled button is a move.
void MainAccessibilityTest::aClickOnADisabledButtonIsRefusedAloud() {
    Kiro kiro;
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    QVERIFY(kiro.show());
    Listener listener;
    const struct {
        QString control;
        QString heard;
    } steps[] = {
        {numero(0), kHowToStart},  // before a game
        {"LIMPIA", kHowToStart},
        {operador(2), kHowToStart},
        {"F2", "JUGADA 1. A BUSCAR 11. NUMEROS 3, 1, 5 Y 2"},
        {operador(2), "FALTA UN NUMERO"},
        {numero(2), "5"},
        {numero(1), "FALTA UN OPERADOR"},
        {operador(1), "5 MENOS"},
        {operador(0), "FALTA UN NUMERO"},
    };
    for (const auto& step : steps) {
        if (step.control == QLatin1String("F2")) {
            kiro.key(Qt::Key_F2);
        } else {
            kiro.click(step.control);
        }
        QCOMPARE(listener.take(), QStringList{step.heard});
    }
    QCOMPARE(kiro.button(valor(0))->text(), QStringLiteral("5"));
    QCOMPARE(name_of(kiro.button(signo(0))), QStringLiteral("RESTA"));
    QCOMPARE(kiro.button(valor(1))->text(), QString());
}

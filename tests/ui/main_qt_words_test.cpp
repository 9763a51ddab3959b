// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "main_test_support.h"
#include "platform/qt/qt_words.h"
#include "tests/support/player_facts.h"
#include "ui/main/help_window.h"

using kiro::test::Kiro;
using kiro::test::numero;
using kiro::test::on_next_box;
using kiro::test::operador;

namespace {

// The texts of the final box's buttons, read while it is open; the box is
// dismissed by its only button, as the player does.
QStringList final_box_buttons(Kiro& kiro) {
    for (int play = 0; play < kiro::test_support::kPlaysPerGame; ++play) {
        kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    }
    QStringList texts;
    on_next_box([&texts](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            texts << button->text();
        }
        if (box.buttons().size() == 1) {
            QTest::mouseClick(box.buttons().front(), Qt::LeftButton);
        } else {
            box.reject();
        }
    });
    kiro.key(Qt::Key_F2);
    for (int play = 0; play < kiro::test_support::kPlaysPerGame; ++play) {
        for (int i = 0; i < 4; ++i) {
            kiro.click(numero(i));
            if (i < 3) {
                kiro.click(operador(0));
            }
        }
    }
    return texts;
}

// The entries of the help box's context menu, opened by a right click.
QStringList help_menu_entries() {
    auto* help = new kiro::ui::HelpWindow;  // deletes itself when closed
    help->show();
    if (!QTest::qWaitForWindowExposed(help)) {
        return {QStringLiteral("<the help window was not shown>")};
    }
    auto* box = help->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    // Through the window, as the window system delivers a click: that is
    // where a right button press becomes a context menu request. The pointer
    // comes from elsewhere first, as a hand's does: Qt 6.11 opens no menu for
    // a right press at the very place of the previous call's, as if it went on
    // with that click.
    const QPoint at = box->viewport()->mapTo(help, QPoint(40, 40));
    QTest::mouseMove(help->windowHandle(), at + QPoint(30, 30));
    QTest::mouseClick(help->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    // The text box's menu pops up without a loop of its own.
    QStringList entries;
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); })) {
        entries << QStringLiteral("<no context menu>");
    } else {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                entries << action->text().section(QLatin1Char('\t'), 0, 0);
            }
        }
        menu->close();
    }
    help->close();
    return entries;
}

}  // namespace

// Qt's own words as the game loads them at start-up: these tests run in
// order, without the translation first, then with it.
class QtWordsTest : public QObject {
    Q_OBJECT

  private slots:
    void withoutTheTranslationQtStaysEnglishSilently();
    void finalBoxButtonReadsSpanish();
    void helpContextMenuReadsSpanish();
};

void QtWordsTest::withoutTheTranslationQtStaysEnglishSilently() {
    const QTemporaryDir empty;
    QVERIFY(empty.isValid());
    static int messages = 0;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString&) { ++messages; });
    kiro::platform::qt::use_spanish_qt_words(*QCoreApplication::instance(), empty.path());
    qInstallMessageHandler(previous);
    QCOMPARE(messages, 0);
    Kiro kiro;
    QVERIFY(kiro.show());
    QCOMPARE(final_box_buttons(kiro), QStringList{QStringLiteral("OK")});
    const QStringList entries = help_menu_entries();
    QVERIFY2(entries.contains(QStringLiteral("Select All")), qPrintable(entries.join('|')));
}

void QtWordsTest::finalBoxButtonReadsSpanish() {
    kiro::platform::qt::use_spanish_qt_words(*QCoreApplication::instance(),
                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Kiro kiro;
    QVERIFY(kiro.show());
    QCOMPARE(final_box_buttons(kiro), QStringList{QStringLiteral("Aceptar")});
}

void QtWordsTest::helpContextMenuReadsSpanish() {
    const QStringList entries = help_menu_entries();
    QVERIFY2(entries.contains(QStringLiteral("&Deshacer")), qPrintable(entries.join('|')));
    QVERIFY2(entries.contains(QStringLiteral("Seleccionar todo")), qPrintable(entries.join('|')));
    QVERIFY2(!entries.contains(QStringLiteral("Select All")), qPrintable(entries.join('|')));
}

QTEST_MAIN(QtWordsTest)
#include "main_qt_words_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <initializer_list>

#include "platform/qt/fonts.h"
#include "tests/support/scripted_random.h"
#include "ui/main/main_window.h"

namespace qt = kiro::platform::qt;

// The project's install step provides these faces; CI must have them.
#define REQUIRE_FAMILY(family)                                             \
    do {                                                                   \
        if (!QFontDatabase::families().contains(QStringLiteral(family))) { \
            if (qEnvironmentVariableIsSet("CI")) {                         \
                QFAIL(family " is not installed");                         \
            }                                                              \
            QSKIP(family " is not installed");                             \
        }                                                                  \
    } while (false)

// Checks that the fonts the program asks for resolve to the expected installed faces, first
// through the font functions alone and then on the widgets of a real window. initTestCase installs
// the substitutes once, before the first font is asked for, and the tests after it run with that
// shared state. The face checks go through QFontInfo, which tells the face the system matched and
// not the one requested. A test whose family is missing fails under CI and is skipped elsewhere.
class FontsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { qt::install_font_substitutes(); }
    void arialIsLiberationSans();
    void arialBlackIsAHeavyFace();
    void windowUsesTheHeavyFace_data();
    void windowUsesTheHeavyFace();
    void menuUsesTheWindowsFace();
};

void FontsTest::arialIsLiberationSans() {
    REQUIRE_FAMILY("Liberation Sans");
    const QFontInfo bold(qt::arial(14.25, true));
    QCOMPARE(bold.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(bold.weight(), int(QFont::Bold));
    QVERIFY(!bold.italic());
    const QFontInfo regular(qt::arial(9.75, false));
    QCOMPARE(regular.family(), QStringLiteral("Liberation Sans"));
    // The family name alone would also fit a bold or italic face, so the style name pins the plain
    // upright one.
    QCOMPARE(regular.styleName(), QStringLiteral("Regular"));
}

void FontsTest::arialBlackIsAHeavyFace() {
    REQUIRE_FAMILY("Lato Black");
    const QFontInfo info(qt::arial_black(36));
    QCOMPARE(info.family(), QStringLiteral("Lato Black"));
    QCOMPARE(info.styleName(), QStringLiteral("Black"));
    QCOMPARE(info.pointSizeF(), 36.0);
}

void FontsTest::windowUsesTheHeavyFace_data() {
    QTest::addColumn<QString>("button");
    // A row's value must have exactly its column's type, hence qreal(36) in the rows below: a bare
    // 36 would be an int and not fit.
    QTest::addColumn<qreal>("points");
    QTest::newRow("VALOR") << "VALOR(0)" << qreal(36);
    QTest::newRow("NUMERO") << "NUMERO(3)" << qreal(27.75);
    QTest::newRow("ABUSCAR") << "ABUSCAR" << qreal(27.75);
    QTest::newRow("LIMPIA") << "LIMPIA" << qreal(18);
}

void FontsTest::windowUsesTheHeavyFace() {
    REQUIRE_FAMILY("Lato Black");
    QFETCH(QString, button);
    QFETCH(qreal, points);
    kiro::test_support::ScriptedRandom random;
    kiro::ui::MainWindow window(random, [] {});
    const auto* widget = window.findChild<QPushButton*>(button);
    // findChild gives null when the window has no button of that name, so this must come before
    // the font is read through the pointer.
    QVERIFY(widget);
    const QFontInfo info(widget->font());
    QCOMPARE(info.styleName(), QStringLiteral("Black"));
    QCOMPARE(info.pointSizeF(), points);
}

// The menu bar and its menu are drawn in the face the window's texts already
// use, at the size the desktop gives menus.
void FontsTest::menuUsesTheWindowsFace() {
    REQUIRE_FAMILY("Liberation Sans");
    kiro::test_support::ScriptedRandom random;
    kiro::ui::MainWindow window(random, [] {});
    const QMenuBar* bar = window.menuBar();
    const QMenu* menu = window.findChild<QMenu*>(QStringLiteral("X1"));
    QVERIFY(menu);
    for (const QWidget* widget :
         {static_cast<const QWidget*>(bar), static_cast<const QWidget*>(menu)}) {
        const QFontInfo info(widget->font());
        QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(info.styleName(), QStringLiteral("Regular"));
        // Both widgets are held to the application's font for the menu bar's class, so the menu
        // must match the bar in size as well as in face.
        QCOMPARE(widget->font().pointSizeF(), QApplication::font(bar).pointSizeF());
    }
}

QTEST_MAIN(FontsTest)
#include "main_fonts_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/qt/fonts.h"
#include "platform/qt/style.h"

using kiro::platform::qt::LeanStyle;

namespace {

// A button on a black background, as KIRO's are.
struct Buttons {
    explicit Buttons(QStyle* style) {
        QPalette black = client.palette();
        black.setColor(QPalette::Window, Qt::black);
        client.setPalette(black);
        client.setAutoFillBackground(true);
        client.resize(200, 80);
        for (QPushButton* button : {&enabled, &disabled, &pressed}) {
            button->setParent(&client);
            button->setStyle(style);
            button->resize(50, 68);
            button->setFont(kiro::platform::qt::arial_black(27.75));
        }
        enabled.setText(QStringLiteral("7"));
        disabled.setText(QStringLiteral("0"));
        disabled.setEnabled(false);
        pressed.setDown(true);
    }
    QWidget client;
    QPushButton enabled, disabled, pressed;
};

}  // namespace

class StyleTest : public QObject {
    Q_OBJECT

  private slots:
    void buttonsLookTheSame();
    void sameColoursShareOnePalette();
    void menuBarLoadsNoOverflowIcon();
};

// The style changes what it costs to draw a button, never a pixel of it.
void StyleTest::buttonsLookTheSame() {
    LeanStyle lean;
    Buttons plain(QApplication::style());
    Buttons leaner(&lean);
    // Twice over, so that the second draws come from the shared cache.
    for (int round = 0; round < 2; ++round) {
        for (auto [a, b] : {std::pair{&plain.enabled, &leaner.enabled},
                            std::pair{&plain.disabled, &leaner.disabled},
                            std::pair{&plain.pressed, &leaner.pressed}}) {
            const QImage want = a->grab().toImage();
            QCOMPARE(b->grab().toImage(), want);
        }
    }
}

void StyleTest::sameColoursShareOnePalette() {
    const LeanStyle lean;
    QWidget parent;
    QPalette black = parent.palette();
    black.setColor(QPalette::Window, Qt::black);
    parent.setPalette(black);
    QPushButton a(&parent), b(&parent), c;
    // Qt gives each widget a copy of its own, with a cache key of its own.
    QVERIFY(a.palette().cacheKey() != b.palette().cacheKey());
    QCOMPARE(lean.shared(a.palette()).cacheKey(), lean.shared(b.palette()).cacheKey());
    QCOMPARE(lean.shared(a.palette()), a.palette());
    // Other colours, another palette.
    QVERIFY(lean.shared(c.palette()).cacheKey() != lean.shared(a.palette()).cacheKey());
    QCOMPARE(lean.shared(c.palette()), c.palette());
    // The colour group a widget draws in is its own.
    QPalette inactive = a.palette();
    inactive.setCurrentColorGroup(QPalette::Inactive);
    QCOMPARE(lean.shared(inactive).currentColorGroup(), QPalette::Inactive);
    QCOMPARE(lean.shared(a.palette()).currentColorGroup(), a.palette().currentColorGroup());
}

void StyleTest::menuBarLoadsNoOverflowIcon() {
    QVERIFY(!QApplication::style()
                 ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                 .isNull());  // what the style would load
    auto lean = std::make_unique<LeanStyle>();
    const QStyle& style = *lean;
    QVERIFY(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
    QVERIFY(style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).isNull());
    QVERIFY(!style.standardIcon(QStyle::SP_MessageBoxWarning).isNull());
    QApplication::setStyle(lean.release());
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&OPCIONES"));
    const auto* overflow = window.menuBar()->findChild<QToolButton*>();
    QVERIFY(overflow);
    QVERIFY(overflow->icon().isNull());
}

QTEST_MAIN(StyleTest)
#include "main_style_test.moc"

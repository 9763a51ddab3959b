// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QtTest>

#include "main_test_support.h"
#include "platform/qt/window_frame.h"
#include "ui/main/help_window.h"

using kiro::platform::qt::contrast_ratio;
using kiro::ui::HelpWindow;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kSilver(192, 192, 192);

// A desktop palette with the given window and text-box backgrounds, its text
// in the contrasting colour, as the desktops' themes make them.
QPalette desktop(const QColor& window, const QColor& base) {
    QPalette palette(window);  // buttons and window alike, text black or white
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    return palette;
}

// The help window's text box, once the window has been shown under the
// application's palette.
struct ShownHelp {
    ShownHelp() { help->show(); }
    ~ShownHelp() { delete help.data(); }
    QPlainTextEdit* box() const { return help->findChild<QPlainTextEdit*>("Text1"); }
    // A pixel of the box's background: the right margin, where no text runs.
    QColor ground() const {
        const QImage shot = box()->viewport()->grab().toImage();
        return shot.pixelColor(shot.width() - 2, shot.height() / 2);
    }
    QPointer<HelpWindow> help = new HelpWindow;
};

}  // namespace

class PaletteTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }
    void contrastRatios_data();
    void contrastRatios();
    void helpIsLegible_data();
    void helpIsLegible();
    void helpFollowsADesktopThatTurnsDark();
    void buttonsKeepTheirLightFaces_data();
    void buttonsKeepTheirLightFaces();
};

void PaletteTest::contrastRatios_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << kWhite << 21.0;
    QTest::newRow("same colour") << kBlue << kBlue << 1.0;
    QTest::newRow("blue on white") << kBlue << kWhite << 8.59;
    QTest::newRow("blue on a dark theme's box") << kBlue << QColor(0x24, 0x24, 0x24) << 1.81;
    QTest::newRow("order does not matter") << QColor(0x24, 0x24, 0x24) << kBlue << 1.81;
}

void PaletteTest::contrastRatios() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrast_ratio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(contrast_ratio(a, b))));
}

void PaletteTest::helpIsLegible_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("ground");  // the text box's background
    const auto row = [](const char* name, QColor window, QColor base, QColor ground) {
        QTest::newRow(name) << desktop(window, base) << ground;
    };
    row("light desktop: its own box", QColor(0xef, 0xef, 0xef), kWhite, kWhite);
    row("pale yellow box: kept", QColor(0xef, 0xef, 0xef), QColor(0xff, 0xff, 0xdc),
        QColor(0xff, 0xff, 0xdc));
    row("silver box: 4.7 to 1, kept", QColor(0xef, 0xef, 0xef), kSilver, kSilver);
    row("darker grey box: 3.9 to 1, white", QColor(0xef, 0xef, 0xef), QColor(0xb0, 0xb0, 0xb0),
        kWhite);
    row("dark theme: white", QColor(0x35, 0x35, 0x35), QColor(0x24, 0x24, 0x24), kWhite);
    row("black box: white", QColor(0x20, 0x20, 0x20), QColor(Qt::black), kWhite);
}

void PaletteTest::helpIsLegible() {
    QFETCH(QPalette, palette);
    QFETCH(QColor, ground);
    QApplication::setPalette(palette);
    const ShownHelp shown;
    const QPalette used = shown.box()->palette();
    QCOMPARE(used.color(QPalette::Text), kBlue);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(used.color(group, QPalette::Base), ground);
        QVERIFY(contrast_ratio(used.color(group, QPalette::Text),
                               used.color(group, QPalette::Base)) >= 4.5);
    }
    QCOMPARE(shown.ground(), ground);  // as drawn
}

// A desktop switched to a dark theme while the help is open.
void PaletteTest::helpFollowsADesktopThatTurnsDark() {
    QApplication::setPalette(desktop(QColor(0xef, 0xef, 0xef), QColor(0xff, 0xff, 0xdc)));
    const ShownHelp shown;
    QCOMPARE(shown.ground(), QColor(0xff, 0xff, 0xdc));
    QApplication::setPalette(desktop(QColor(0x35, 0x35, 0x35), QColor(0x24, 0x24, 0x24)));
    // Qt hands the change to the windows from its event loop.
    QTRY_COMPARE(shown.box()->palette().color(QPalette::Base), kWhite);
    QCOMPARE(shown.ground(), kWhite);
    QCOMPARE(shown.box()->palette().color(QPalette::Text), kBlue);
}

void PaletteTest::buttonsKeepTheirLightFaces_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light desktop") << desktop(QColor(0xef, 0xef, 0xef), kWhite);
    QTest::newRow("dark theme") << desktop(QColor(0x35, 0x35, 0x35), QColor(0x24, 0x24, 0x24));
}

// Whatever the desktop's colours, the buttons are drawn light with dark
// captions, and a disabled one's caption is greyed.
void PaletteTest::buttonsKeepTheirLightFaces() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    kiro::test::Kiro kiro;
    QPushButton* enabled = kiro.button("ABUSCAR");
    QPushButton* disabled = kiro.button("NUMERO(0)");
    QVERIFY(enabled->isEnabled());
    QVERIFY(!disabled->isEnabled());
    const QPalette& used = enabled->palette();
    QCOMPARE(used.color(QPalette::Active, QPalette::Button), kSilver);
    const QColor caption = used.color(QPalette::Active, QPalette::ButtonText);
    const QColor greyed = used.color(QPalette::Disabled, QPalette::ButtonText);
    QVERIFY(contrast_ratio(caption, kSilver) >= 4.5);
    QVERIFY(greyed != caption);
    // As drawn: a light face around the caption's dark strokes.
    for (QPushButton* button : {enabled, disabled}) {
        const QImage shot = button->grab().toImage();
        const QColor face = shot.pixelColor(8, shot.height() / 2);
        QVERIFY2(contrast_ratio(face, QColor(Qt::black)) > 8,
                 qPrintable(button->objectName() + ": " + face.name()));
        bool caption_drawn = false;
        for (int x = 0; x < shot.width() && !caption_drawn; ++x) {
            caption_drawn = contrast_ratio(shot.pixelColor(x, shot.height() / 2), face) > 2;
        }
        QVERIFY2(caption_drawn, qPrintable(button->objectName()));
    }
}

QTEST_MAIN(PaletteTest)
#include "main_palette_test.moc"

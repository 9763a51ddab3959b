// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <algorithm>
#include <vector>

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

// What a button shows on its face, as drawn: its darkest ink against the
// darkest of its face (a style may shade the face from top to bottom), and
// whether light pixels edge its strokes (pressed in).
struct Ink {
    double contrast = 1;  // of the darkest ink against the darkest face
    QColor colour;        // that ink
    bool light_edge = false;
};

Ink ink_of(QPushButton& button) {
    const QImage shot = button.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    QStyleOptionButton option;
    option.initFrom(&button);
    // Inside the bevel, which a style may draw within the contents.
    const QRect contents = button.style()
                               ->subElementRect(QStyle::SE_PushButtonContents, &option, &button)
                               .adjusted(2, 2, -2, -2);
    const QRect area(contents.topLeft() * ratio, contents.size() * ratio);
    const int edge = qRound(ratio);
    Ink ink;
    ink.colour = Qt::white;
    QColor darkest_face = Qt::white;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QColor face = shot.pixelColor(area.left(), y);  // no caption runs there
        if (face.lightness() < darkest_face.lightness()) {
            darkest_face = face;
        }
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (pixel.lightness() > face.lightness()) {
                // Lit just below and right of dark ink.
                const QColor stroke = shot.pixelColor(x - edge, y - edge);
                ink.light_edge = ink.light_edge || (contrast_ratio(pixel, face) > 1.2 &&
                                                    stroke.lightness() < face.lightness() &&
                                                    contrast_ratio(stroke, face) > 2);
            } else if (pixel.lightness() < ink.colour.lightness()) {
                ink.colour = pixel;
            }
        }
    }
    ink.contrast = contrast_ratio(ink.colour, darkest_face);
    return ink;
}

bool colourless(const QColor& c) {
    return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 8;
}

QString described(const QPushButton& button, const Ink& ink) {
    return QStringLiteral("%1: %2 at %3 to 1")
        .arg(button.objectName(), ink.colour.name())
        .arg(ink.contrast, 0, 'f', 2);
}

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
    void disabledButtonsStayLegible_data();
    void disabledButtonsStayLegible();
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

void PaletteTest::disabledButtonsStayLegible_data() {
    buttonsKeepTheirLightFaces_data();
}

// After a number the numbers are off while the player plans the next one,
// and before it the operators are: each reads at 4.5 to 1 or more on its
// face, and still plainly off beside the same row on.
void PaletteTest::disabledButtonsStayLegible() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    kiro::test::Kiro kiro;
    QVERIFY(kiro.show());
    kiro.deal("1", {3, 1, 5, 2}, {1, 1, 1});
    kiro.key(Qt::Key_F2);
    std::vector<Ink> numbers_on;
    std::vector<Ink> operators_off;
    for (int i = 0; i < 4; ++i) {
        QPushButton* number = kiro.button(kiro::test::numero(i));
        QPushButton* op = kiro.button(kiro::test::operador(i));
        QVERIFY(number->isEnabled() && !number->text().isEmpty());
        QVERIFY(!op->isEnabled());
        numbers_on.push_back(ink_of(*number));
        operators_off.push_back(ink_of(*op));
        QVERIFY2(operators_off[i].contrast >= 4.5, qPrintable(described(*op, operators_off[i])));
        QVERIFY2(colourless(operators_off[i].colour), qPrintable(described(*op, operators_off[i])));
        QVERIFY2(!numbers_on[i].light_edge, qPrintable(number->objectName()));
    }
    kiro.click(kiro::test::numero(0));
    for (int i = 1; i < 4; ++i) {
        QPushButton* number = kiro.button(kiro::test::numero(i));
        QPushButton* op = kiro.button(kiro::test::operador(i));
        QVERIFY(!number->isEnabled() && !number->text().isEmpty());
        QVERIFY(op->isEnabled());
        const Ink off = ink_of(*number);
        QVERIFY2(off.contrast >= 4.5, qPrintable(described(*number, off)));
        // Off is grey, not black, and pressed in.
        QVERIFY2(
            contrast_ratio(off.colour, numbers_on[i].colour) >= 1.8,
            qPrintable(described(*number, off) + " against " + described(*number, numbers_on[i])));
        QVERIFY2(off.light_edge, qPrintable(number->objectName()));
        // An operator on is in colour, off it is not.
        const Ink on = ink_of(*op);
        QVERIFY2(!colourless(on.colour), qPrintable(described(*op, on)));
        qInfo("%s; %s; %s", qPrintable(described(*number, numbers_on[i])),
              qPrintable(described(*number, off) + " off"),
              qPrintable(described(*op, operators_off[i]) + " off"));
    }
}

QTEST_MAIN(PaletteTest)
#include "main_palette_test.moc"

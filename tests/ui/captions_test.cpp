// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <utility>

#include "main_test_support.h"
#include "platform/qt/url_opener.h"
#include "ui/farewell/final_window.h"

// Every caption of KIRO and FINAL whole, in the game's faces and in
// whatever face a desktop without them substitutes. CTest runs this test
// twice: with the installed fonts, and with a font configuration that offers
// only DejaVu. CAPTIONS_FACE names the face the labels must be drawn in, so
// that a run cannot pass on faces it was not meant to try.
using kiro::test::Kiro;

namespace {

struct Designed {
    const char* control;
    qreal points;
};

// Each control's designed size; with the game's faces, none is shrunk.
constexpr Designed kDesigned[] = {
    {"Label4", 14.25},    {"JUGADA", 14.25},    {"Label5", 14.25},  {"PUNTOS", 14.25},
    {"VALOR(0)", 36},     {"VALOR(3)", 36},     {"ABUSCAR", 27.75}, {"Label1", 14.25},
    {"NUMERO(0)", 27.75}, {"NUMERO(3)", 27.75}, {"LIMPIA", 18},     {"Label3", 14.25},
    {"Label2", 14.25},    {"MENSAJE", 9.75},
};

QString caption_of(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    return static_cast<const QPushButton*>(widget)->text();
}

// Where the caption may go: a label's contents, a button's face inside its bevel.
QRect room_of(QWidget* widget) {
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return widget->contentsRect();
}

// The columns the caption's ink covers, drawn as the control centres it but
// with nothing cut, in the control's coordinates.
std::pair<int, int> drawn_ink(QWidget* widget) {
    constexpr int kOutside = 30;
    QImage image(widget->width() + 2 * kOutside, widget->height(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(widget->font());
    painter.setPen(Qt::white);
    painter.drawText(room_of(widget).translated(kOutside, 0), Qt::AlignCenter | Qt::TextDontClip,
                     caption_of(widget));
    painter.end();
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left - kOutside, right - kOutside};
}

// Every caption inside its control, auto-size labels as wide as theirs, and
// the counters clear of the labels before them.
void check_captions(Kiro& kiro) {
    const QString face = qEnvironmentVariable("CAPTIONS_FACE");
    for (const Designed& designed : kDesigned) {
        QWidget* widget = kiro.find<QWidget>(QString::fromLatin1(designed.control));
        const QString caption = caption_of(widget);
        if (caption.isEmpty()) {
            continue;
        }
        // Inside the label's own box, or the part of a button's face the
        // style leaves to its caption.
        const QRect bounds = qobject_cast<QLabel*>(widget) ? widget->rect() : room_of(widget);
        const auto [left, right] = drawn_ink(widget);
        const QString where = QStringLiteral("%1 \"%2\" at %3 pt: ink over %4..%5 in %6..%7")
                                  .arg(widget->objectName(), caption)
                                  .arg(widget->font().pointSizeF())
                                  .arg(left)
                                  .arg(right)
                                  .arg(bounds.left())
                                  .arg(bounds.right());
        QVERIFY2(left >= bounds.left() && right <= bounds.right(), qPrintable(where));
        QVERIFY2(QFontMetrics(widget->font()).height() <= bounds.height(), qPrintable(where));
        QVERIFY2(widget->font().pointSizeF() <= designed.points, qPrintable(where));
        if (face == QStringLiteral("Liberation Sans") || face.isEmpty()) {
            QVERIFY2(widget->font().pointSizeF() == designed.points, qPrintable(where));
        }
    }
    for (const char* name : {"Label4", "Label5", "Label3", "Label2"}) {
        const QLabel* label = kiro.label(QString::fromLatin1(name));
        QCOMPARE(label->contentsRect().width(),
                 int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text()))));
        if (!face.isEmpty()) {
            QCOMPARE(QFontInfo(label->font()).family(), face);
        }
    }
    for (auto [label, counter] : {std::pair{"Label4", "JUGADA"}, std::pair{"Label5", "PUNTOS"}}) {
        QLabel* before = kiro.label(QString::fromLatin1(label));
        QLabel* after = kiro.label(QString::fromLatin1(counter));
        const int ends = before->x() + drawn_ink(before).second;
        const int begins = after->x() + drawn_ink(after).first;
        QVERIFY2(ends < begins, qPrintable(QStringLiteral("%1 ends at %2, %3 begins at %4")
                                               .arg(label)
                                               .arg(ends)
                                               .arg(counter)
                                               .arg(begins)));
    }
}

class NoOpener final : public kiro::platform::qt::UrlOpener {
  public:
    void open(const QString&) override {}
};

}  // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void atStart();
    void inTheWidestPlay();
    void farewellLinksInTheWindow();
};

// A run meant for a face the machine lacks says which package brings it,
// rather than failing on some other face's sizes.
void CaptionsTest::initTestCase() {
    const QString face = qEnvironmentVariable("CAPTIONS_FACE");
    if (!face.isEmpty() && !QFontDatabase::families().contains(face)) {
        QFAIL(qPrintable(QStringLiteral("the font \"%1\" is not installed: install the Debian "
                                        "package %2")
                             .arg(face, qEnvironmentVariable("CAPTIONS_PACKAGE"))));
    }
    kiro::platform::qt::install_font_substitutes();
}

void CaptionsTest::atStart() {
    Kiro kiro;
    QVERIFY(kiro.show());
    check_captions(kiro);
}

// The largest target, a wrong formula's message with many digits, a
// negative score.
void CaptionsTest::inTheWidestPlay() {
    Kiro kiro;
    kiro.deal("2", {9, 8, 7, 6}, {3, 3, 3});  // 9 * 8 * 7 * 6 = 3024
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F3);
    QCOMPARE(kiro.button("ABUSCAR")->text(), QStringLiteral("3024"));
    kiro.deal("2", {9, 8, 7, 6}, {3, 3, 3});
    for (int key : {Qt::Key_9, Qt::Key_Slash, Qt::Key_7, Qt::Key_Slash, Qt::Key_6, Qt::Key_Minus,
                    Qt::Key_8}) {
        kiro.key(key);
    }
    QVERIFY2(kiro.text("MENSAJE").contains(QStringLiteral("TU ESTABAS BUSCANDO 3024")),
             qPrintable(kiro.text("MENSAJE")));
    QVERIFY2(kiro.text("PUNTOS").startsWith(QLatin1Char('-')), qPrintable(kiro.text("PUNTOS")));
    check_captions(kiro);
    // The formula row holds the numbers of the next play now; one more entry
    // shows a number in a formula slot.
    kiro.key(Qt::Key_9);
    QCOMPARE(kiro.button("VALOR(0)")->text(), QStringLiteral("9"));
    check_captions(kiro);
}

// FINAL's labels are sized to their captions: in any face they stay inside
// the window.
void CaptionsTest::farewellLinksInTheWindow() {
    kiro::platform::ClockRandom random;
    NoOpener opener;
    kiro::ui::FinalWindow window(random, opener, [] {});
    for (const char* name : {"L1", "lblwww", "lblmail"}) {
        const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY(label);
        QVERIFY2(window.rect().contains(label->geometry()), name);
        QVERIFY2(label->contentsRect().width() >=
                     QFontMetricsF(label->font()).horizontalAdvance(label->text()),
                 name);
    }
}

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"

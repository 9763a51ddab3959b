// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <utility>

#include "main_test_support.h"
#include "platform/qt/url_opener.h"
#include "tests/support/window_facts.h"
#include "ui/farewell/final_window.h"
#include "ui/main/help_window.h"

// Every caption of KIRO and FINAL whole, and AYUDA's every line within
// reach, in the game's faces and in whatever face a desktop without them
// substitutes, at any font resolution. CTest runs this test with the
// installed fonts, with a font configuration that offers only DejaVu, and
// at font resolutions of 120, 144 and 192 dpi without scaling, as a player
// who asks for large text has them. CAPTIONS_FACE names the face the labels must be drawn in, so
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
    // At the widget's font resolution, as its screen draws it.
    image.setDotsPerMeterX(qRound(widget->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(widget->logicalDpiY() / 0.0254));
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

// Whether the font resolution is the one the windows are designed at.
bool at_design_resolution(const QWidget& widget) {
    return widget.logicalDpiY() == 96;
}

// Every caption inside its control, auto-size labels as wide as theirs, the
// captions of one row in one size, and each clear of the one beside it.
void check_captions(Kiro& kiro) {
    const QString face = qEnvironmentVariable("CAPTIONS_FACE");
    const bool designed_size = at_design_resolution(kiro.window) &&
                               (face == QStringLiteral("Liberation Sans") || face.isEmpty());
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
        if (designed_size) {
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
    for (const auto& row : {QStringList{"Label4", "JUGADA", "Label5", "PUNTOS"},
                            QStringList{"Label1", "Label3", "Label2"}}) {
        const qreal size = kiro.label(row.first())->font().pointSizeF();
        for (const QString& name : row) {
            QVERIFY2(kiro.label(name)->font().pointSizeF() == size,
                     qPrintable(QStringLiteral("%1 at %2 pt, %3 at %4 pt")
                                    .arg(name)
                                    .arg(kiro.label(name)->font().pointSizeF())
                                    .arg(row.first())
                                    .arg(size)));
        }
    }
    // Blank columns between the ink of neighbours, never fewer than the
    // design leaves (a pixel of smoothing on each side aside).
    for (auto [label, next] : {std::pair{"Label4", "JUGADA"}, std::pair{"Label5", "PUNTOS"},
                               std::pair{"Label3", "Label2"}}) {
        QLabel* before = kiro.label(QString::fromLatin1(label));
        QLabel* after = kiro.label(QString::fromLatin1(next));
        if (after->text().isEmpty()) {
            continue;
        }
        const int ends = before->x() + drawn_ink(before).second;
        const int begins = after->x() + drawn_ink(after).first;
        QVERIFY2(begins - ends - 1 >= kiro::test_support::kLeastCaptionGap - 2,
                 qPrintable(QStringLiteral("%1 ends at %2, %3 begins at %4")
                                .arg(label)
                                .arg(ends)
                                .arg(next)
                                .arg(begins)));
    }
    QLabel* last = kiro.label(QStringLiteral("Label2"));
    QVERIFY2(last->x() + drawn_ink(last).second < kiro::test_support::kClientWidth - 14,
             qPrintable(QString::number(last->x() + drawn_ink(last).second)));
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
    void helpShowsItsWholeText();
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

// FINAL's labels are sized to their captions: in any face and at any font
// resolution they stay inside the window, the heading above the banner, the
// two links in one size, the web link above the mail's.
void CaptionsTest::farewellLinksInTheWindow() {
    kiro::platform::ClockRandom random;
    NoOpener opener;
    kiro::ui::FinalWindow window(random, opener, [] {});
    const auto label = [&](const char* name) {
        auto* found = window.findChild<QLabel*>(QString::fromLatin1(name));
        if (found == nullptr) {
            qFatal("no label %s", name);
        }
        return found;
    };
    for (const char* name : {"L1", "lblwww", "lblmail"}) {
        const QLabel* shown = label(name);
        const QString where = QStringLiteral("%1 at %2 pt over %3,%4 %5x%6")
                                  .arg(QString::fromLatin1(name))
                                  .arg(shown->font().pointSizeF())
                                  .arg(shown->x())
                                  .arg(shown->y())
                                  .arg(shown->width())
                                  .arg(shown->height());
        QVERIFY2(window.rect().contains(shown->geometry()), qPrintable(where));
        const QFontMetricsF metrics(shown->font(), shown);
        QVERIFY2(shown->contentsRect().width() >= metrics.horizontalAdvance(shown->text()),
                 qPrintable(where));
        QVERIFY2(shown->height() >= metrics.height(), qPrintable(where));
    }
    QVERIFY(label("L1")->geometry().bottom() < label("Image1")->y());
    QVERIFY(label("lblwww")->geometry().bottom() < label("lblmail")->y());
    QCOMPARE(label("lblwww")->font(), label("lblmail")->font());
    if (at_design_resolution(window)) {
        QCOMPARE(label("L1")->font().pointSizeF(), 18.0);
        QCOMPARE(label("lblwww")->font().pointSizeF(), 14.25);
    }
}

// AYUDA's rules whole at any font resolution: in view where they fit at a
// readable size, else under a scroll bar that reaches the last line; never
// smaller than 7.5 points.
void CaptionsTest::helpShowsItsWholeText() {
    Kiro kiro;
    QVERIFY(kiro.show());
    kiro.key(Qt::Key_F1);
    kiro::ui::HelpWindow* help = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        help = help != nullptr ? help : qobject_cast<kiro::ui::HelpWindow*>(top);
    }
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    auto* box = help->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QVERIFY(box);
    QVERIFY2(box->font().pointSizeF() >= 7.5,
             qPrintable(QString::number(box->font().pointSizeF())));
    QScrollBar* bar = box->verticalScrollBar();
    const bool scrolls = bar->isVisible();
    QCOMPARE(scrolls, bar->maximum() > 0);
    if (at_design_resolution(*box)) {
        QVERIFY(!scrolls);
    }
    bar->setValue(bar->maximum());
    const QTextCursor last = kiro::test::end_of_rules(*box);
    QCOMPARE(last.block().text(), kiro::test::kPenalties);
    const QRect shown = box->cursorRect(last);
    QVERIFY2(shown.top() >= 0 && shown.bottom() < box->viewport()->height(),
             qPrintable(QStringLiteral("last line at %1..%2 of %3%4")
                            .arg(shown.top())
                            .arg(shown.bottom())
                            .arg(box->viewport()->height())
                            .arg(scrolls ? QStringLiteral(", scrolled") : QString())));
    qInfo("help at %g pt, %s", box->font().pointSizeF(), scrolls ? "scrolling" : "whole in view");
    help->close();
}

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

#include "assets/main/drawings.h"

// The installed vector icon shows what the window icon shows, at any size.
class IconSvgTest : public QObject {
    Q_OBJECT

  private slots:
    void drawsTheWindowIcon_data();
    void drawsTheWindowIcon();
};

void IconSvgTest::drawsTheWindowIcon_data() {
    QTest::addColumn<int>("side");
    // Whole multiples of its grid: at others the picture puts its straight
    // edges on whole pixels, where the SVG smooths them.
    for (const int side : {64, 128, 256}) {
        QTest::addRow("%d", side) << side;
    }
}

void IconSvgTest::drawsTheWindowIcon() {
    QFETCH(int, side);
    QSvgRenderer svg(kiro::assets::operators_icon_svg().toUtf8());
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox(), QRect(0, 0, 32, 32));
    QImage rendered(side, side, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    svg.render(&painter);
    painter.end();
    const QImage drawn = kiro::assets::operators_icon(side);
    // Pixel for pixel the same but where the two smooth an edge each its way.
    int apart = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb a = rendered.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            const int difference =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b)), 255 - qAlpha(a)});
            apart += difference > 96 ? 1 : 0;
        }
    }
    QVERIFY2(apart <= side * side / 50,
             qPrintable(QStringLiteral("%1 of %2 pixels apart").arg(apart).arg(side * side)));
}

QTEST_MAIN(IconSvgTest)
#include "icon_svg_test.moc"

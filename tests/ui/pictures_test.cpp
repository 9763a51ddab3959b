#include <QColor>
#include <QImage>
#include <QPoint>
#include <QtTest>
#include <cmath>

#include "assets/farewell/banner.h"
#include "ui/main/pictures.h"

using kiro::game::Operador;
namespace pictures = kiro::ui::pictures;

namespace {

const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kGrey(153, 153, 153);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

QColor at(const QImage& image, QPoint p) {
    return image.pixelColor(p);
}

// A point `radius` pixels from the clock's centre, `eighths` * 45 degrees clockwise from 12.
QPoint on_dial(int eighths, int radius) {
    const double a = eighths * M_PI / 4;
    return {15 + int(std::lround(radius * std::sin(a))),
            15 - int(std::lround(radius * std::cos(a)))};
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void buttonPictures_data();
    void buttonPictures();
    void clockFrames_data();
    void clockFrames();
    void operatorsIcon();
    void sameAsTheirXpmText_data();
    void sameAsTheirXpmText();
};

void PicturesTest::buttonPictures_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QPoint>("symbol");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QPoint>("shadow");   // left of and below the symbol
    QTest::addColumn<QPoint>("upRight");  // right of and above it: no shadow there
    const auto image = [](Operador op) { return pictures::operator_picture(op).toImage(); };
    // The vertical bar's foot at (16, 36) casts its shadow at (14, 38).
    QTest::newRow("plus") << image(Operador::Suma) << QPoint(21, 20) << kRed << QPoint(14, 38)
                          << QPoint(41, 12);
    QTest::newRow("minus") << image(Operador::Resta) << QPoint(20, 20) << kRed << QPoint(2, 26)
                           << QPoint(40, 13);
    QTest::newRow("times") << image(Operador::Multiplicacion) << QPoint(21, 20) << kRed
                           << QPoint(4, 38) << QPoint(40, 2);
    QTest::newRow("divide") << image(Operador::Division) << QPoint(21, 6) << kRed << QPoint(16, 12)
                            << QPoint(27, 2);
    QTest::newRow("equals") << pictures::equals_picture().toImage() << QPoint(20, 14) << kBlue
                            << QPoint(4, 31) << QPoint(39, 10);
}

void PicturesTest::buttonPictures() {
    QFETCH(QImage, image);
    QFETCH(QPoint, symbol);
    QFETCH(QColor, colour);
    QFETCH(QPoint, shadow);
    QFETCH(QPoint, upRight);
    QCOMPARE(image.size(), QSize(43, 43));
    QVERIFY(!image.hasAlphaChannel());
    QCOMPARE(at(image, {0, 0}), kSilver);
    QCOMPARE(at(image, {42, 42}), kSilver);
    QCOMPARE(at(image, symbol), colour);
    QCOMPARE(at(image, shadow), kGrey);
    QCOMPARE(at(image, upRight), kSilver);
}

void PicturesTest::clockFrames_data() {
    QTest::addColumn<int>("frame");
    const char* names[] = {"up",   "up-right",  "right", "down-right",
                           "down", "down-left", "left",  "up-left"};
    for (int i = 0; i < 8; ++i) {
        QTest::newRow(names[i]) << i;
    }
}

void PicturesTest::clockFrames() {
    QFETCH(int, frame);
    const QImage image = pictures::clock_frame(frame).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(31, 31).alpha(), 0);
    QCOMPARE(at(image, {15, 0}), kYellow);  // rim at the top
    QCOMPARE(at(image, {0, 15}), kYellow);  // rim at the left
    for (int direction = 0; direction < 8; ++direction) {
        const QColor seen = at(image, on_dial(direction, 8));
        QCOMPARE(seen, direction == frame ? kWhite : kBlue);
    }
}

void PicturesTest::operatorsIcon() {
    const QImage image = pictures::operators_icon().pixmap(32, 32).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            QCOMPARE(image.pixelColor(x, y).alpha(), 255);
        }
    }
    struct Probe {
        QPoint p;
        QColor colour;
    };
    const Probe probes[] = {
        {{1, 1}, kYellow}, {{15, 5}, kBlack}, {{31, 5}, kBlack},  {{5, 31}, kBlack},
        {{7, 7}, kRed},    {{9, 3}, kBlack},  {{5, 2}, kYellow},  {{23, 7}, kRed},
        {{7, 18}, kRed},   {{7, 23}, kRed},   {{6, 21}, kYellow}, {{23, 23}, kRed},
    };
    for (const Probe& probe : probes) {
        QCOMPARE(at(image, probe.p), probe.colour);
    }
}

void PicturesTest::sameAsTheirXpmText_data() {
    QTest::addColumn<QImage>("built_in");
    QTest::addColumn<QString>("source");
    const auto row = [](const char* name, const QPixmap& pixmap, const char* folder = "main") {
        QTest::newRow(name) << pixmap.toImage()
                            << QStringLiteral(KIRO_ASSETS_DIR "/%1/%2.xpm").arg(folder, name);
    };
    row("plus", pictures::operator_picture(Operador::Suma));
    row("minus", pictures::operator_picture(Operador::Resta));
    row("times", pictures::operator_picture(Operador::Multiplicacion));
    row("divide", pictures::operator_picture(Operador::Division));
    row("equals", pictures::equals_picture());
    for (int i = 0; i < 8; ++i) {
        row(qPrintable(QStringLiteral("clock%1").arg(i)), pictures::clock_frame(i));
    }
    row("operators", pictures::operators_icon().pixmap(32, 32));
    row("banner", kiro::assets::farewell_banner(), "farewell");
}

// The pixel arrays made at build time show exactly what Qt reads from the
// XPM text they were made from.
void PicturesTest::sameAsTheirXpmText() {
    QFETCH(QImage, built_in);
    QFETCH(QString, source);
    const QImage xpm(source, "XPM");
    QVERIFY2(!xpm.isNull(), qPrintable(source));
    QCOMPARE(built_in.size(), xpm.size());
    QCOMPARE(built_in.hasAlphaChannel(), xpm.hasAlphaChannel());
    const QImage a = built_in.convertToFormat(QImage::Format_ARGB32);
    const QImage b = xpm.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A see-through pixel has no colour to compare.
            if (p != q && (qAlpha(p) != 0 || qAlpha(q) != 0)) {
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is #%3, the XPM says #%4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(p, 8, 16, QLatin1Char('0'))
                                     .arg(q, 8, 16, QLatin1Char('0'))));
            }
        }
    }
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"

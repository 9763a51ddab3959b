// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "assets/farewell/banner.h"
#include "assets/main/drawings.h"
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
    void drawnAtTheScreensPixels_data();
    void drawnAtTheScreensPixels();
    void clockDrawnForTheLabelsScreen();
    void noLargerThanAScreenCanShow();
    void buttonsShowTheirPicturesAsTheStyleWould();
    void bannerDrawnAtTheScreensPixels_data();
    void bannerDrawnAtTheScreensPixels();
};

void PicturesTest::buttonPictures_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QPoint>("symbol");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QPoint>("shadow");   // left of and below the symbol
    QTest::addColumn<QPoint>("upRight");  // right of and above it: no shadow there
    const auto image = [](Operador op) {
        return pictures::operator_picture(op).pixmap(43, 43).toImage();
    };
    // The vertical bar's foot at (16, 36) casts its shadow at (14, 38).
    QTest::newRow("plus") << image(Operador::Suma) << QPoint(21, 20) << kRed << QPoint(14, 38)
                          << QPoint(41, 12);
    QTest::newRow("minus") << image(Operador::Resta) << QPoint(20, 20) << kRed << QPoint(2, 26)
                           << QPoint(40, 13);
    QTest::newRow("times") << image(Operador::Multiplicacion) << QPoint(21, 20) << kRed
                           << QPoint(4, 38) << QPoint(40, 2);
    QTest::newRow("divide") << image(Operador::Division) << QPoint(21, 6) << kRed << QPoint(16, 12)
                            << QPoint(27, 2);
    QTest::newRow("equals") << pictures::equals_picture().pixmap(43, 43).toImage() << QPoint(20, 14)
                            << kBlue << QPoint(4, 31) << QPoint(39, 10);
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
    const QImage image = pictures::clock_frame(frame).pixmap(32, 32).toImage();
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
    const auto row = [](const char* name, const QPixmap& pixmap,
                        const char* folder = KIRO_PICTURES_DIR) {
        QTest::newRow(name) << pixmap.toImage()
                            << QStringLiteral("%1/%2.xpm").arg(QString::fromUtf8(folder), name);
    };
    row("plus", pictures::operator_picture(Operador::Suma).pixmap(43, 43));
    row("minus", pictures::operator_picture(Operador::Resta).pixmap(43, 43));
    row("times", pictures::operator_picture(Operador::Multiplicacion).pixmap(43, 43));
    row("divide", pictures::operator_picture(Operador::Division).pixmap(43, 43));
    row("equals", pictures::equals_picture().pixmap(43, 43));
    for (int i = 0; i < 8; ++i) {
        row(qPrintable(QStringLiteral("clock%1").arg(i)), pictures::clock_frame(i).pixmap(32, 32));
    }
    row("operators", pictures::operators_icon().pixmap(32, 32));
    row("banner", kiro::assets::farewell_banner(), KIRO_ASSETS_DIR "/farewell");
}

namespace {

// Whether any pixel of an ARGB32 image lets what is under it show.
bool see_through(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < 255) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// At their own size the pictures are pixel for pixel the game's: the main
// window's as drawn in code, against the pictures kept beside this test;
// the banner's pixel array, made at build time, as Qt reads its XPM text.
void PicturesTest::sameAsTheirXpmText() {
    QFETCH(QImage, built_in);
    QFETCH(QString, source);
    const QImage xpm(source, "XPM");
    QVERIFY2(!xpm.isNull(), qPrintable(source));
    QCOMPARE(built_in.size(), xpm.size());
    const QImage a = built_in.convertToFormat(QImage::Format_ARGB32);
    const QImage b = xpm.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(see_through(a), see_through(b));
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

namespace {

QSet<QRgb> colours_of(const QImage& image) {
    QSet<QRgb> colours;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            colours.insert(argb.pixel(x, y));
        }
    }
    return colours;
}

// The smallest rectangle holding every pixel of the colour.
QRect extent_of(const QImage& image, const QColor& colour) {
    QRect extent;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                extent |= QRect(x, y, 1, 1);
            }
        }
    }
    return extent;
}

// Where a line of the picture's own grid falls at the scale.
int at(int line, qreal scale) {
    return int(std::floor(line * scale + 0.5));
}

}  // namespace

void PicturesTest::drawnAtTheScreensPixels_data() {
    QTest::addColumn<QIcon>("picture");
    QTest::addColumn<int>("side");     // at the picture's own size
    QTest::addColumn<qreal>("scale");  // the screen's
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QRect>("symbol");  // the ink's extent on the picture's own grid
    QTest::addColumn<bool>("curved");   // smoothed where it slants or bends
    QTest::addColumn<bool>("own_off");  // drawn in a look of its own when disabled
    const QColor none;
    for (const qreal scale : {1.25, 1.5, 2.0, 3.0}) {
        const auto row = [scale](const char* name, const QIcon& icon, int side, QColor ink,
                                 QRect symbol, bool curved) {
            QTest::addRow("%s at %g", name, scale)
                << icon << side << scale << ink << symbol << curved << (side == 43);
        };
        row("plus", pictures::operator_picture(Operador::Suma), 43, kRed, QRect(4, 3, 36, 34),
            false);
        row("minus", pictures::operator_picture(Operador::Resta), 43, kRed, QRect(4, 15, 36, 10),
            false);
        row("divide", pictures::operator_picture(Operador::Division), 43, kRed, QRect(4, 3, 36, 34),
            false);
        row("equals", pictures::equals_picture(), 43, kBlue, QRect(6, 11, 32, 19), false);
        row("times", pictures::operator_picture(Operador::Multiplicacion), 43, kRed,
            QRect(4, 3, 36, 34), true);
        row("clock, hand up", pictures::clock_frame(0), 32, kWhite, QRect(15, 1, 1, 15), true);
        row("clock, hand right", pictures::clock_frame(2), 32, kWhite, QRect(15, 15, 15, 1), true);
        row("clock, hand down-left", pictures::clock_frame(5), 32, kWhite, QRect(), true);
        row("window icon", pictures::operators_icon(), 32, kYellow, QRect(0, 0, 31, 31), true);
    }
}

// On a screen of any scale each picture is drawn at the screen's own
// pixels: its straight edges fall on whole pixels, it holds its own colours
// and, only where it slants or bends, their blends; never its own-size
// picture scaled up.
void PicturesTest::drawnAtTheScreensPixels() {
    QFETCH(QIcon, picture);
    QFETCH(int, side);
    QFETCH(qreal, scale);
    QFETCH(QColor, ink);
    QFETCH(QRect, symbol);
    QFETCH(bool, curved);
    QFETCH(bool, own_off);
    const QPixmap pixmap = picture.pixmap(QSize(side, side), scale);
    const int device_side = int(std::lround(side * scale));
    QCOMPARE(pixmap.size(), QSize(device_side, device_side));
    QCOMPARE(pixmap.devicePixelRatio(), scale);
    // A disabled button's picture too: a button's face in its own colourless
    // look, its symbol dark grey where the lit one has its colour; any other
    // greyed from the one drawn at that size.
    const QPixmap greyed = picture.pixmap(QSize(side, side), scale, QIcon::Disabled);
    QCOMPARE(greyed.size(), pixmap.size());
    const QImage image = pixmap.toImage();
    if (own_off) {
        const QImage off = greyed.toImage();
        for (int y = 0; y < off.height(); ++y) {
            for (int x = 0; x < off.width(); ++x) {
                const QRgb p = off.pixel(x, y);
                QVERIFY2(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                if (image.pixel(x, y) == ink.rgb()) {
                    QCOMPARE(p, kiro::assets::kOffInk);
                }
            }
        }
    } else {
        QStyleOption option;
        option.palette = QApplication::palette();
        QCOMPARE(greyed.toImage().convertToFormat(QImage::Format_ARGB32),
                 QApplication::style()
                     ->generatedIconPixmap(QIcon::Disabled, pixmap, &option)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32));
    }
    const QImage own = picture.pixmap(side, side).toImage();

    // Its own colours, and blends of them only where it is curved.
    const QSet<QRgb> own_colours = colours_of(own);
    const QSet<QRgb> colours = colours_of(image);
    if (curved) {
        QVERIFY2(colours.size() > own_colours.size(), qPrintable(QString::number(colours.size())));
    } else {
        QCOMPARE(colours, own_colours);
    }
    // Every own colour shows, in a slanted line thinner than two of the
    // screen's pixels perhaps only as blends nearer to it than to any other.
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
    };
    for (QRgb colour : own_colours) {
        const bool stands_for = std::any_of(colours.begin(), colours.end(), [&](QRgb seen) {
            return std::all_of(own_colours.begin(), own_colours.end(), [&](QRgb other) {
                return other == colour || distance(seen, colour) < distance(seen, other);
            });
        });
        QVERIFY2(colours.contains(colour) || (curved && stands_for),
                 qPrintable(QString::number(colour, 16)));
    }
    // Straight edges on whole pixels, where the grid's lines fall.
    if (!symbol.isNull()) {
        const QRect expected(
            QPoint(at(symbol.left(), scale), at(symbol.top(), scale)),
            QPoint(at(symbol.right() + 1, scale) - 1, at(symbol.bottom() + 1, scale) - 1));
        QCOMPARE(extent_of(image, ink), expected);
    }
    // Not the own-size picture made bigger.
    const QImage upscaled = own.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                .convertToFormat(image.format());
    if (curved) {
        QVERIFY(image != upscaled);
    }
}

// The clock's label draws its frame for the scale of the screen it is
// painted on.
// A scale setting far beyond any screen asks for pictures thousands of
// pixels wide: each is drawn at most as large as the largest screen.
void PicturesTest::noLargerThanAScreenCanShow() {
    int screen_side = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
        screen_side = std::max({screen_side, pixels.width(), pixels.height()});
    }
    QVERIFY(screen_side > 0 && screen_side < 43 * 1000);
    const QList<QIcon> all{pictures::operator_picture(Operador::Suma), pictures::equals_picture(),
                           pictures::clock_frame(3), pictures::operators_icon()};
    for (const QIcon& picture : all) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QPixmap drawn = picture.pixmap(QSize(43, 43), 1000.0, mode);
            QVERIFY(!drawn.isNull());
            QCOMPARE(drawn.width(), screen_side);
            QCOMPARE(drawn.height(), screen_side);
        }
    }
}

void PicturesTest::clockDrawnForTheLabelsScreen() {
    pictures::PictureLabel label(pictures::clock_frame(3), QSize(32, 32), nullptr);
    label.resize(32, 32);
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        QImage screen(QSize(32, 32) * scale, QImage::Format_ARGB32_Premultiplied);
        screen.setDevicePixelRatio(scale);
        screen.fill(Qt::transparent);
        label.render(&screen, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage want = pictures::clock_frame(3).pixmap(QSize(32, 32), scale).toImage();
        want.setDevicePixelRatio(scale);
        QCOMPARE(screen.convertToFormat(QImage::Format_ARGB32),
                 want.convertToFormat(QImage::Format_ARGB32));
    }
}

// At the scale of 1 a picture button looks exactly as the style draws a
// button with that icon: enabled, disabled, pressed.
void PicturesTest::buttonsShowTheirPicturesAsTheStyleWould() {
    QWidget client;
    client.resize(200, 100);
    pictures::PictureButton drawn(&client);
    QPushButton styled(&client);
    for (QPushButton* button : {static_cast<QPushButton*>(&drawn), &styled}) {
        button->resize(50, 58);
        button->setIconSize(QSize(43, 43));
        button->setIcon(pictures::operator_picture(Operador::Multiplicacion));
    }
    for (const bool enabled : {true, false}) {
        for (const bool down : {false, true}) {
            drawn.setEnabled(enabled);
            styled.setEnabled(enabled);
            drawn.setDown(down);
            styled.setDown(down);
            const QImage a = drawn.grab().toImage();
            const QImage b = styled.grab().toImage();
            int differ = 0;
            QRect where;
            for (int y = 0; y < a.height(); ++y) {
                for (int x = 0; x < a.width(); ++x) {
                    if (a.pixel(x, y) != b.pixel(x, y)) {
                        ++differ;
                        where |= QRect(x, y, 1, 1);
                    }
                }
            }
            QVERIFY2(differ == 0,
                     qPrintable(QStringLiteral("enabled %1, down %2: %3 pixels in %4,%5 %6x%7")
                                    .arg(enabled)
                                    .arg(down)
                                    .arg(differ)
                                    .arg(where.x())
                                    .arg(where.y())
                                    .arg(where.width())
                                    .arg(where.height())));
        }
    }
}

void PicturesTest::bannerDrawnAtTheScreensPixels_data() {
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : {1.25, 1.5, 2.0, 3.0}) {
        QTest::addRow("%g", scale) << scale;
    }
}

// The banner at another scale: its letters where they stand at 1, in its
// three colours and their blends along the outlines, not the 1 picture
// made bigger.
void PicturesTest::bannerDrawnAtTheScreensPixels() {
    QFETCH(qreal, scale);
    const QImage own = kiro::assets::farewell_banner().toImage();
    const QImage image = kiro::assets::farewell_banner(scale).toImage();
    QCOMPARE(image.size(), own.size() * scale);
    QCOMPARE(image.devicePixelRatio(), scale);
    const QSet<QRgb> own_colours = colours_of(own);
    QCOMPARE(own_colours.size(), 3);
    const QSet<QRgb> colours = colours_of(image);
    for (QRgb colour : own_colours) {
        QVERIFY(colours.contains(colour));
    }
    QVERIFY(colours.size() > 3);
    // Letters of the same extent, to within a pixel of the picture's grid
    // and the smoothing's fringe.
    const auto letters = [](const QImage& picture) {
        QRect extent;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y) != kBlack) {
                    extent |= QRect(x, y, 1, 1);
                }
            }
        }
        return extent;
    };
    const QRect own_letters = letters(own);
    const QRectF drawn = letters(image);
    const QRectF expected(own_letters.x() * scale, own_letters.y() * scale,
                          own_letters.width() * scale, own_letters.height() * scale);
    QVERIFY2(std::abs(drawn.left() - expected.left()) <= scale + 1 &&
                 std::abs(drawn.right() - expected.right()) <= scale + 1 &&
                 std::abs(drawn.top() - expected.top()) <= scale + 1 &&
                 std::abs(drawn.bottom() - expected.bottom()) <= scale + 1,
             qPrintable(QStringLiteral("drawn %1..%2 x %3..%4, expected %5..%6 x %7..%8")
                            .arg(drawn.left())
                            .arg(drawn.right())
                            .arg(drawn.top())
                            .arg(drawn.bottom())
                            .arg(expected.left())
                            .arg(expected.right())
                            .arg(expected.top())
                            .arg(expected.bottom())));
    const QImage upscaled = own.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                .convertToFormat(image.format());
    QVERIFY(image != upscaled);
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"

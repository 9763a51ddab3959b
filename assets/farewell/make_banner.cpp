// Draws the farewell banner and writes it as XPM text. The committed
// banner.xpm is its output; run the farewell_banner target to redraw it.
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "assets/farewell/banner.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_banner OUTPUT.xpm\n");
        return 2;
    }
    QImage image(364, 39, QImage::Format_RGB32);
    image.fill(Qt::black);

    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(35);
    font.setBold(true);
    font.setItalic(true);
    const QString words = QString::fromUtf8(kiro::assets::kFarewellBannerWords);
    const QFontMetricsF metrics(font);
    const double x = (image.width() - metrics.horizontalAdvance(words)) / 2;
    const double baseline = (image.height() + metrics.ascent() - metrics.descent()) / 2;
    QPainterPath path;
    path.addText(QPointF(x, baseline), font, words);

    // No antialiasing, so the picture keeps its three colours.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.strokePath(path, QPen(QColor(255, 0, 0), 3));
    painter.fillPath(path, QColor(255, 255, 0));
    painter.end();

    QBuffer xpm;
    xpm.open(QIODevice::WriteOnly);
    if (!image.save(&xpm, "XPM")) {
        return 1;
    }
    // Qt names the array after nothing in particular; give it the picture's name.
    QByteArray text = xpm.data();
    text.replace("static char *dummy[]", "static const char *const farewell_banner[]");
    QFile out(QString::fromLocal8Bit(argv[1]));
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size() ? 0 : 1;
}

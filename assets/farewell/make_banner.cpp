// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the farewell banner and writes it as XPM text, and its words'
// outlines as C++ data, from which the program draws the banner at other
// scales. The committed banner.xpm and banner_outline.h are its output; run
// the farewell_banner target to redraw them.
//
//   make_banner OUTPUT.xpm OUTLINE.h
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_banner OUTPUT.xpm OUTLINE.h\n");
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
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        return 1;
    }

    // The outlines, element by element, in the banner's pixels; doubles
    // written so that they read back exactly.
    QByteArray outline =
        "#pragma once\n\n"
        "// Made by make_banner.cpp: the farewell banner's words as outlines, in the\n"
        "// banner's pixels. Each element is a QPainterPath element: its type\n"
        "// (move, line, curve, curve data) and its point.\n"
        "namespace kiro::assets {\n\n"
        "struct OutlineElement {\n    int type;\n    double x, y;\n};\n\n"
        "inline constexpr OutlineElement kBannerOutline[] = {\n";
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        outline += QStringLiteral("    {%1, %2, %3},\n")
                       .arg(int(e.type))
                       .arg(e.x, 0, 'g', 17)
                       .arg(e.y, 0, 'g', 17)
                       .toLatin1();
    }
    outline += "};\n\n}  // namespace kiro::assets\n";
    QFile outline_file(QString::fromLocal8Bit(argv[2]));
    return outline_file.open(QIODevice::WriteOnly) && outline_file.write(outline) == outline.size()
               ? 0
               : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the installed icons from the window icon's description: a PNG at
// each size asked for, each drawn at its own size, and the vector SVG.
//
//   make_icons OUTPUT_DIR SIZE...
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <initializer_list>

#include "assets/main/drawings.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        bool number = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&number);
        if (!number || size < 1 || size > 1024) {
            std::fprintf(stderr, "make_icons: '%s' is not a size in pixels\n", argv[i]);
            return 2;
        }
        // Opaque: written without an alpha channel.
        if (!kiro::assets::operators_icon(size)
                 .convertToFormat(QImage::Format_RGB32)
                 .save(QStringLiteral("%1/%2.png").arg(out).arg(size), "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write the %d px icon\n", size);
            return 1;
        }
    }
    const QByteArray svg = kiro::assets::operators_icon_svg().toUtf8();
    QFile file(out + QStringLiteral("/scalable.svg"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(svg) != svg.size()) {
        std::fprintf(stderr, "make_icons: cannot write the SVG icon\n");
        return 1;
    }
    return 0;
}

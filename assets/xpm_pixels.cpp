// SPDX-License-Identifier: GPL-3.0-or-later
// Turns XPM pictures into C++ pixel arrays at build time, so that the program
// carries its pictures ready to draw and reads no image file at start-up:
//
//   xpm_pixels OUTPUT.cpp HEADER NAME=FILE.xpm...
//
// writes OUTPUT.cpp, which includes HEADER and defines, for each NAME, a
// `const kiro::assets::Pixels NAME` (declared in assets/pixels.h) in
// namespace kiro::assets. The pictures are read by Qt, as the icon generator
// reads them; one that Qt cannot read stops the build with a message.
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void write(std::ostream& out, const std::string& name, const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    bool transparent = false;
    out << "\nnamespace {\nconstexpr std::uint32_t " << name << "_argb[] = {";
    char hex[16];
    int i = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x, ++i) {
            // A see-through pixel has no colour of its own.
            QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                pixel = 0;
                transparent = true;
            }
            std::snprintf(hex, sizeof hex, "0x%08x,", static_cast<unsigned>(pixel));
            out << (i % 8 == 0 ? "\n    " : " ") << hex;
        }
    }
    out << "\n};\n}  // namespace\n"
        << "const Pixels " << name << "{" << argb.width() << ", " << argb.height() << ", "
        << (transparent ? "true" : "false") << ", " << name << "_argb};\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: xpm_pixels OUTPUT.cpp HEADER NAME=FILE.xpm...\n");
        return 2;
    }
    std::ostringstream out;
    out << "// Made by xpm_pixels from the XPM pictures at build time.\n"
        << "#include \"" << argv[2] << "\"\n\n#include <cstdint>\n\nnamespace kiro::assets {\n";
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::size_t eq = arg.find('=');
        if (eq == 0 || eq == std::string::npos) {
            std::fprintf(stderr, "xpm_pixels: '%s' is not NAME=FILE.xpm\n", argv[i]);
            return 2;
        }
        const std::string path = arg.substr(eq + 1);
        const QImage picture(QString::fromStdString(path), "XPM");
        if (picture.isNull()) {
            std::fprintf(stderr, "xpm_pixels: %s: not a readable XPM picture\n", path.c_str());
            return 1;
        }
        write(out, arg.substr(0, eq), picture);
    }
    out << "\n}  // namespace kiro::assets\n";
    std::ofstream file(argv[1]);
    file << out.str();
    return file.good() ? 0 : 1;
}

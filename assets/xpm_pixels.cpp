// Turns XPM pictures into C++ pixel arrays at build time, so that the program
// carries its pictures ready to draw and reads no image file at start-up:
//
//   xpm_pixels OUTPUT.cpp HEADER NAME=FILE.xpm...
//
// writes OUTPUT.cpp, which includes HEADER and defines, for each NAME, a
// `const kiro::assets::Pixels NAME` (declared in assets/pixels.h) in
// namespace kiro::assets. Reads the XPM forms the project's pictures use:
// any number of characters per pixel, colours given as `c #RRGGBB` or
// `c None` (transparent). Anything else stops the build with a message.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    bool transparent = false;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, row by row
};

// The C string literals of the file, in order; XPM keeps everything in them.
std::vector<std::string> literals(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) {
                throw std::runtime_error("unclosed comment");
            }
            i = end + 1;
        } else if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string::npos) {
                throw std::runtime_error("unclosed string");
            }
            out.push_back(text.substr(i + 1, end - i - 1));
            i = end;
        }
    }
    return out;
}

std::uint32_t colour(const std::string& value) {
    std::string lower;
    for (const char c : value) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "none") {
        return 0;
    }
    if (lower.size() == 7 && lower[0] == '#' &&
        lower.find_first_not_of("0123456789abcdef", 1) == std::string::npos) {
        return 0xff000000u | static_cast<std::uint32_t>(std::stoul(lower.substr(1), nullptr, 16));
    }
    throw std::runtime_error("colour '" + value + "' is neither #RRGGBB nor None");
}

Picture read(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read");
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<std::string> strings = literals(text.str());
    if (strings.empty()) {
        throw std::runtime_error("no XPM values");
    }
    Picture picture;
    int colours = 0;
    int per_pixel = 0;
    std::istringstream values(strings[0]);
    if (!(values >> picture.width >> picture.height >> colours >> per_pixel) ||
        picture.width <= 0 || picture.height <= 0 || colours <= 0 || per_pixel <= 0) {
        throw std::runtime_error("bad XPM values '" + strings[0] + "'");
    }
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    const auto cpp = static_cast<std::size_t>(per_pixel);
    const auto ncolours = static_cast<std::size_t>(colours);
    if (strings.size() != 1 + ncolours + height) {
        throw std::runtime_error("expected " + std::to_string(ncolours) + " colours and " +
                                 std::to_string(height) + " rows");
    }
    std::map<std::string, std::uint32_t> table;
    for (std::size_t i = 1; i <= ncolours; ++i) {
        const std::string& line = strings[i];
        if (line.size() <= cpp) {
            throw std::runtime_error("bad colour line '" + line + "'");
        }
        std::istringstream keys(line.substr(cpp));
        std::string key, value;
        bool found = false;
        while (keys >> key >> value) {
            if (key == "c") {
                table[line.substr(0, cpp)] = colour(value);
                found = true;
            }
        }
        if (!found) {
            throw std::runtime_error("no colour ('c') in '" + line + "'");
        }
    }
    picture.argb.reserve(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        const std::string& row = strings[1 + ncolours + y];
        if (row.size() != width * cpp) {
            throw std::runtime_error("row " + std::to_string(y) + " is not " +
                                     std::to_string(width) + " pixels wide");
        }
        for (std::size_t x = 0; x < width; ++x) {
            const auto found = table.find(row.substr(x * cpp, cpp));
            if (found == table.end()) {
                throw std::runtime_error("row " + std::to_string(y) + " uses an undefined colour");
            }
            picture.transparent = picture.transparent || (found->second >> 24) == 0;
            picture.argb.push_back(found->second);
        }
    }
    return picture;
}

void write(std::ostream& out, const std::string& name, const Picture& picture) {
    out << "\nnamespace {\nconstexpr std::uint32_t " << name << "_argb[] = {";
    char hex[16];
    for (std::size_t i = 0; i < picture.argb.size(); ++i) {
        std::snprintf(hex, sizeof hex, "0x%08x,", static_cast<unsigned>(picture.argb[i]));
        out << (i % 8 == 0 ? "\n    " : " ") << hex;
    }
    out << "\n};\n}  // namespace\n"
        << "const Pixels " << name << "{" << picture.width << ", " << picture.height << ", "
        << (picture.transparent ? "true" : "false") << ", " << name << "_argb};\n";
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
        try {
            write(out, arg.substr(0, eq), read(path));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "xpm_pixels: %s: %s\n", path.c_str(), e.what());
            return 1;
        }
    }
    out << "\n}  // namespace kiro::assets\n";
    std::ofstream file(argv[1]);
    file << out.str();
    return file.good() ? 0 : 1;
}

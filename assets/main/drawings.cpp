#include "assets/main/drawings.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

namespace kiro::assets {

namespace {

constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kGrey = qRgb(153, 153, 153);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kNone = qRgba(0, 0, 0, 0);

constexpr double kPi = 3.14159265358979323846;

// Pixels of a picture's own grid: columns x0 to x1 and rows y0 to y1.
struct Cells {
    int x0, x1, y0, y1;
    Cells moved(int dx, int dy) const { return {x0 + dx, x1 + dx, y0 + dy, y1 + dy}; }
};

// The points within `half_width` of the segment from a to b.
struct Stroke {
    double ax, ay, bx, by, half_width;

    double distance(double px, double py) const {
        const double length = std::hypot(bx - ax, by - ay);
        double t = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / (length * length);
        t = std::min(1.0, std::max(0.0, t));
        return std::hypot(px - (ax + t * (bx - ax)), py - (ay + t * (by - ay)));
    }
};

// A picture's own grid laid over `side` screen pixels.
class Grid {
  public:
    Grid(int side, int natural) : scale_(double(side) / natural), own_(side == natural) {}

    // The screen pixel edge where the grid's line `v` falls: straight edges
    // land on whole pixels.
    int snap(double v) const { return static_cast<int>(std::floor(v * scale_ + 0.5)); }

    bool covers(const Cells& c, int x, int y) const {
        return x >= snap(c.x0) && x < snap(c.x1 + 1) && y >= snap(c.y0) && y < snap(c.y1 + 1);
    }

    // The share of screen pixel (x, y) whose points, in the grid's units,
    // `inside` takes. At the picture's own size the pixel's centre decides,
    // as the pictures were drawn; at any other, 4 x 4 samples smooth the
    // edge. `distance` and `limit` tell when the centre is far enough from
    // the edge for the whole pixel to be in or out.
    template <typename Inside>
    double share(int x, int y, double distance, double limit, Inside inside) const {
        if (own_) {
            return inside(x + 0.5, y + 0.5) ? 1 : 0;
        }
        const double reach = 0.75 / scale_;  // more than half a pixel's diagonal
        if (distance <= limit - reach) {
            return 1;
        }
        if (distance >= limit + reach) {
            return 0;
        }
        int hits = 0;
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                hits += inside((x + (i + 0.5) / 4) / scale_, (y + (j + 0.5) / 4) / scale_) ? 1 : 0;
            }
        }
        return hits / 16.0;
    }

    // The share of (x, y) within either stroke.
    double share(const Stroke& a, const Stroke& b, int x, int y) const {
        const double cx = (x + 0.5) / scale_;
        const double cy = (y + 0.5) / scale_;
        const double nearest = std::min(a.distance(cx, cy), b.distance(cx, cy));
        return share(x, y, nearest, a.half_width, [&](double px, double py) {
            return a.distance(px, py) <= a.half_width || b.distance(px, py) <= b.half_width;
        });
    }

    // The centre of screen pixel (x, y), in the grid's units.
    QPointF centre(int x, int y) const { return {(x + 0.5) / scale_, (y + 0.5) / scale_}; }
    double scale() const { return scale_; }
    bool own_size() const { return own_; }

  private:
    double scale_;
    bool own_;
};

QRgb mix(QRgb under, QRgb over, double share) {
    if (share <= 0) {
        return under;
    }
    if (share >= 1) {
        return over;
    }
    const auto channel = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return qRgba(channel(qRed(under), qRed(over)), channel(qGreen(under), qGreen(over)),
                 channel(qBlue(under), qBlue(over)), channel(qAlpha(under), qAlpha(over)));
}

// The operator buttons' symbols on their 43-pixel grid.
constexpr Cells kBar{4, 39, 15, 24};
constexpr Cells kBigBox{4, 39, 3, 36};
constexpr Stroke kDown{4, 3, 40, 37, 4.3};
constexpr Stroke kUp{40, 3, 4, 37, 4.3};

double symbol_share(Symbol symbol, const Grid& grid, int x, int y) {
    const auto any = [&](std::initializer_list<Cells> cells) {
        return std::any_of(cells.begin(), cells.end(),
                           [&](const Cells& c) { return grid.covers(c, x, y); })
                   ? 1.0
                   : 0.0;
    };
    switch (symbol) {
        case Symbol::Plus:
            return any({{16, 27, 3, 36}, {4, 39, 14, 24}});
        case Symbol::Minus:
            return any({kBar});
        case Symbol::Divide:
            return any({kBar, {18, 25, 3, 10}, {18, 25, 29, 36}});
        case Symbol::Equals:
            return any({{6, 37, 11, 18}, {6, 37, 22, 29}});
        case Symbol::Times:
            return grid.covers(kBigBox, x, y) ? grid.share(kDown, kUp, x, y) : 0.0;
    }
    return 0;
}

// A picture with transparent parts, each pixel the mean of its samples'
// colours, weighed by their opacity.
struct Samples {
    double red = 0, green = 0, blue = 0, alpha = 0;
    int count = 0;
    void add(QRgb c) {
        const double a = qAlpha(c) / 255.0;
        red += qRed(c) * a;
        green += qGreen(c) * a;
        blue += qBlue(c) * a;
        alpha += a;
        ++count;
    }
    QRgb mean() const {
        if (alpha == 0) {
            return kNone;
        }
        const auto channel = [&](double sum) { return static_cast<int>(std::lround(sum / alpha)); };
        return qRgba(channel(red), channel(green), channel(blue),
                     static_cast<int>(std::lround(255 * alpha / count)));
    }
};

// The hand's pixels at the clock's own size: the places a point passes as it
// runs from the centre pixel to the rim in tenths of a pixel.
std::set<std::pair<int, int>> hand_cells(double angle) {
    std::set<std::pair<int, int>> cells;
    for (int step = 0; step <= 140; ++step) {
        const double t = step / 10.0;
        // Halves to the even neighbour, as the pictures were drawn.
        cells.emplace(static_cast<int>(std::nearbyint(15 + t * std::sin(angle))),
                      static_cast<int>(std::nearbyint(15 - t * std::cos(angle))));
    }
    return cells;
}

double radians(double degrees) {
    return degrees * (kPi / 180.0);
}

}  // namespace

QImage button_picture(Symbol symbol, int side) {
    const Grid grid(side, kButtonPictureSide);
    const QRgb colour = symbol == Symbol::Equals ? kBlue : kRed;
    const int shift = grid.snap(2);  // the shadow: left and down
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const QRgb ground =
                mix(kSilver, kGrey, symbol_share(symbol, grid, x + shift, y - shift));
            line[x] = mix(ground, colour, symbol_share(symbol, grid, x, y));
        }
    }
    return image;
}

QImage clock_frame(int hand, int side) {
    if (hand < 0 || hand > 7) {
        throw std::out_of_range("clock hand");
    }
    const Grid grid(side, kClockFrameSide);
    constexpr int kCentre = 15;       // the centre pixel
    constexpr double kMiddle = 15.5;  // the middle of the 31-pixel face
    constexpr double kRadius = 15.5;
    constexpr double kRim = 1.2;
    const std::array<Cells, 4> ticks{Cells{kCentre, kCentre, 1, 3}, Cells{kCentre, kCentre, 27, 29},
                                     Cells{1, 3, kCentre, kCentre},
                                     Cells{27, 29, kCentre, kCentre}};
    std::array<Cells, 4> dots{};
    for (int k = 0; k < 4; ++k) {
        const double a = radians(45 + 90 * k);
        const int x = static_cast<int>(std::nearbyint(kCentre + 12 * std::sin(a)));
        const int y = static_cast<int>(std::nearbyint(kCentre - 12 * std::cos(a)));
        dots[static_cast<std::size_t>(k)] = {x, x, y, y};
    }
    const double angle = radians(45.0 * hand);
    const auto own_hand = hand_cells(angle);
    // At another size: an upright or level hand is a bar of whole pixels, a
    // slanted one a smooth line one pixel of the grid wide.
    Cells bar{kCentre, kCentre, kCentre, kCentre};
    for (const auto& [x, y] : own_hand) {
        bar = {std::min(bar.x0, x), std::max(bar.x1, x), std::min(bar.y0, y), std::max(bar.y1, y)};
    }
    const bool slanted = hand % 2 == 1;
    const Stroke slant{kMiddle, kMiddle, kMiddle + 14 * std::sin(angle),
                       kMiddle - 14 * std::cos(angle), 0.5};

    const int face_end = grid.snap(31);
    const auto colour_at = [&](int x, int y, double px, double py) {
        const bool on_hand = grid.own_size() ? own_hand.count({x, y}) > 0
                                             : (slanted ? slant.distance(px, py) <= slant.half_width
                                                        : grid.covers(bar, x, y));
        if (on_hand) {
            return kWhite;
        }
        for (const Cells& c : dots) {
            if (grid.covers(c, x, y)) {
                return kYellow;
            }
        }
        for (const Cells& c : ticks) {
            if (grid.covers(c, x, y)) {
                return kYellow;
            }
        }
        if (x >= face_end || y >= face_end) {
            return kNone;
        }
        const double d = std::hypot(px - kMiddle, py - kMiddle);
        if (d > kRadius) {
            return kNone;
        }
        return d > kRadius - kRim ? kYellow : kBlue;
    };

    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            if (grid.own_size()) {
                line[x] = colour_at(x, y, x + 0.5, y + 0.5);
                continue;
            }
            Samples samples;
            for (int j = 0; j < 4; ++j) {
                for (int i = 0; i < 4; ++i) {
                    samples.add(colour_at(x, y, (x + (i + 0.5) / 4) / grid.scale(),
                                          (y + (j + 0.5) / 4) / grid.scale()));
                }
            }
            line[x] = samples.mean();
        }
    }
    return image;
}

namespace {

// The window icon on its 32-pixel grid: four squares of 15 pixels, each with
// its operator, of bars or of two strokes clipped to a box.
struct IconSquare {
    int ox, oy;
    std::initializer_list<Cells> cells;
    bool times;
};
constexpr int kIconSquare = 15;
constexpr Cells kSmallBar{2, 12, 6, 8};
constexpr Cells kSmallBox{2, 12, 2, 12};
constexpr Stroke kSmallDown{2, 2, 13, 13, 1.2};
constexpr Stroke kSmallUp{13, 2, 2, 13, 1.2};
constexpr int kIconShadow = 1;  // right and down
const std::array<IconSquare, 4> kIconSquares{
    IconSquare{0, 0, {{6, 8, 2, 12}, kSmallBar}, false},
    IconSquare{16, 0, {kSmallBar}, false},
    IconSquare{0, 16, {kSmallBar, {6, 8, 2, 3}, {6, 8, 11, 12}}, false},
    IconSquare{16, 16, {}, true},
};

Stroke moved(const Stroke& s, int dx, int dy) {
    return {s.ax + dx, s.ay + dy, s.bx + dx, s.by + dy, s.half_width};
}

QString hex(QRgb colour) {
    return QColor(colour).name();
}

}  // namespace

QImage operators_icon(int side) {
    const Grid grid(side, kOperatorsIconSide);
    const int shift = grid.snap(kIconShadow);
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            QRgb colour = kBlack;
            for (const IconSquare& square : kIconSquares) {
                const int ox = square.ox;
                const int oy = square.oy;
                if (!grid.covers(Cells{0, kIconSquare - 1, 0, kIconSquare - 1}.moved(ox, oy), x,
                                 y)) {
                    continue;
                }
                const auto shape = [&](int px, int py) {
                    if (square.times) {
                        return grid.covers(kSmallBox.moved(ox, oy), px, py)
                                   ? grid.share(moved(kSmallDown, ox, oy), moved(kSmallUp, ox, oy),
                                                px, py)
                                   : 0.0;
                    }
                    for (const Cells& c : square.cells) {
                        if (grid.covers(c.moved(ox, oy), px, py)) {
                            return 1.0;
                        }
                    }
                    return 0.0;
                };
                colour = mix(mix(kYellow, kBlack, shape(x - shift, y - shift)), kRed, shape(x, y));
            }
            line[x] = colour;
        }
    }
    return image;
}

QString operators_icon_svg() {
    const int n = kOperatorsIconSide;
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                      "viewBox=\"0 0 %1 %1\">\n"
                      "<defs><clipPath id=\"box\"><rect x=\"%2\" y=\"%3\" width=\"%4\" "
                      "height=\"%5\"/></clipPath></defs>\n"
                      "<rect width=\"%1\" height=\"%1\" fill=\"%6\"/>\n")
                      .arg(n)
                      .arg(kSmallBox.x0)
                      .arg(kSmallBox.y0)
                      .arg(kSmallBox.x1 - kSmallBox.x0 + 1)
                      .arg(kSmallBox.y1 - kSmallBox.y0 + 1)
                      .arg(hex(kBlack));
    // The operator of a square, drawn in its square's own coordinates.
    const auto shape = [](const IconSquare& square, QRgb colour) {
        QString out;
        for (const Cells& c : square.cells) {
            out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>")
                       .arg(c.x0)
                       .arg(c.y0)
                       .arg(c.x1 - c.x0 + 1)
                       .arg(c.y1 - c.y0 + 1);
        }
        if (square.times) {
            // A stroke takes every point near its segment: round ends.
            out += QStringLiteral(
                       "<g clip-path=\"url(#box)\" stroke=\"%1\" stroke-width=\"%2\" "
                       "stroke-linecap=\"round\">")
                       .arg(hex(colour))
                       .arg(2 * kSmallDown.half_width);
            for (const Stroke& s : {kSmallDown, kSmallUp}) {
                out += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>")
                           .arg(s.ax)
                           .arg(s.ay)
                           .arg(s.bx)
                           .arg(s.by);
            }
            out += QStringLiteral("</g>");
        }
        return out;
    };
    for (const IconSquare& square : kIconSquares) {
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" fill=\"%4\"/>\n")
                   .arg(square.ox)
                   .arg(square.oy)
                   .arg(kIconSquare)
                   .arg(hex(kYellow));
        svg += QStringLiteral("<g transform=\"translate(%1 %2)\" fill=\"%3\">%4</g>\n")
                   .arg(square.ox + kIconShadow)
                   .arg(square.oy + kIconShadow)
                   .arg(hex(kBlack), shape(square, kBlack));
        svg += QStringLiteral("<g transform=\"translate(%1 %2)\" fill=\"%3\">%4</g>\n")
                   .arg(square.ox)
                   .arg(square.oy)
                   .arg(hex(kRed), shape(square, kRed));
    }
    return svg + QStringLiteral("</svg>\n");
}

}  // namespace kiro::assets

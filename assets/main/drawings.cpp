// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/main/drawings.h"

#include <QColor>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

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
};

// A stroke made ready for many distances.
struct Segment {
    explicit Segment(const Stroke& s)
        : ax(s.ax),
          ay(s.ay),
          dx(s.bx - s.ax),
          dy(s.by - s.ay),
          length(std::hypot(dx, dy)),
          half_width(s.half_width) {}

    double distance(double px, double py) const {
        double t = ((px - ax) * dx + (py - ay) * dy) / (length * length);
        t = std::min(1.0, std::max(0.0, t));
        return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
    }
    // The same squared, without the care hypot takes: enough to tell the
    // points far from the edge.
    double distance_squared(double px, double py) const {
        double t = ((px - ax) * dx + (py - ay) * dy) / (length * length);
        t = std::min(1.0, std::max(0.0, t));
        const double ex = px - (ax + t * dx);
        const double ey = py - (ay + t * dy);
        return ex * ex + ey * ey;
    }

    double ax, ay, dx, dy, length, half_width;
};

// A picture's own grid laid over `side` screen pixels.
class Grid {
  public:
    Grid(int side, int natural) : scale_(double(side) / natural), own_(side == natural) {}

    // The screen pixel edge where the grid's line `v` falls: straight edges
    // land on whole pixels.
    int snap(double v) const { return static_cast<int>(std::floor(v * scale_ + 0.5)); }

    // The share of screen pixel (x, y) that lies within `limit` of something
    // whose distance from the pixel's centre, in the grid's units, is
    // `distance`. At the picture's own size the centre decides, as the
    // pictures were drawn; at any other the edge is smoothed over one pixel.
    double share(double distance, double limit) const {
        if (own_) {
            return distance <= limit ? 1 : 0;
        }
        return std::clamp((limit - distance) * scale_ + 0.5, 0.0, 1.0);
    }

    // The share of a pixel whose squared distance is `squared`, where that
    // alone decides it: wholly out (0) or wholly in (1) beyond the smoothed
    // band (half a pixel each side of the edge, none at the picture's own
    // size), -1 within it. Only the pixels the edge crosses need the distance
    // itself, which costs a picture at twice its size most of its time.
    double certain_share(double squared, double limit) const {
        // A hair inside either bound, for the rounding of the squares.
        constexpr double kHair = 1e-9;
        const double band = this->band();
        if (squared > (limit + band) * (limit + band) * (1 + kHair)) {
            return 0;
        }
        if (limit > band && squared < (limit - band) * (limit - band) * (1 - kHair)) {
            return 1;
        }
        return -1;
    }

    // The shares of pixels x0 to x1 of row y within either stroke, left to
    // right: `run(from, to, share)` for each run of pixels of one share.
    template <typename Runs>
    void shares(const Segment& a, const Segment& b, int y, int x0, int x1, Runs run) const {
        const double cy = (y + 0.5) / scale_;
        for (int x = x0; x <= x1;) {
            const double cx = (x + 0.5) / scale_;
            const double squared = std::min(a.distance_squared(cx, cy), b.distance_squared(cx, cy));
            const double certain = certain_share(squared, a.half_width);
            if (certain < 0) {
                run(x, x, share(std::min(a.distance(cx, cy), b.distance(cx, cy)), a.half_width));
                ++x;
                continue;
            }
            // From one pixel to the next the distance changes by a pixel's
            // width at most: the pixels as far from the edge are as certain.
            const int to =
                std::min(x1, x + certain_beyond(std::sqrt(squared), a.half_width, certain == 1));
            run(x, to, certain);
            x = to + 1;
        }
    }

    // The centre of screen pixel (x, y), in the grid's units.
    QPointF centre(int x, int y) const { return {(x + 0.5) / scale_, (y + 0.5) / scale_}; }
    double scale() const { return scale_; }
    bool own_size() const { return own_; }

  private:
    double band() const { return own_ ? 0 : 0.5 / scale_; }

    // How many pixels further along a row a pixel whose distance is
    // `distance`, and whose share is certain, stays so: its distance stays
    // beyond the smoothed band, with a margin far above the rounding of the
    // squares that decides it in certain_share.
    int certain_beyond(double distance, double limit, bool inside) const {
        constexpr double kMargin = 1e-6;
        const double room = inside ? (limit - band()) * (1 - kMargin) - distance
                                   : distance - (limit + band()) * (1 + kMargin);
        return room > 0 ? static_cast<int>(room * scale_) : 0;
    }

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
    // Rounded halves up, as std::lround rounds these, which are never
    // negative, without its call: the difference from the whole part is exact.
    const auto channel = [share](int a, int b) {
        const double value = a + (b - a) * share;
        const int whole = static_cast<int>(value);
        return whole + (value - whole >= 0.5 ? 1 : 0);
    };
    return qRgba(channel(qRed(under), qRed(over)), channel(qGreen(under), qGreen(over)),
                 channel(qBlue(under), qBlue(over)), channel(qAlpha(under), qAlpha(over)));
}

// A picture being drawn, shape over shape, on its grid.
class Canvas {
  public:
    Canvas(int side, int natural, QImage::Format format, QRgb ground)
        : grid_(side, natural), image_(side, side, format) {
        image_.fill(ground);
    }
    // Drawing goes on over a copy of `start`.
    Canvas(const QImage& start, int natural) : grid_(start.width(), natural), image_(start) {}

    const Grid& grid() const { return grid_; }
    QImage take() { return std::move(image_); }

    // The screen pixels of `cells`, moved by (dx, dy) screen pixels.
    QRect pixels(const Cells& c, int dx = 0, int dy = 0) const {
        return QRect(QPoint(grid_.snap(c.x0) + dx, grid_.snap(c.y0) + dy),
                     QPoint(grid_.snap(c.x1 + 1) + dx - 1, grid_.snap(c.y1 + 1) + dy - 1))
            .intersected(image_.rect());
    }

    void fill(const Cells& c, QRgb colour, int dx = 0, int dy = 0) {
        const QRect area = pixels(c, dx, dy);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            QRgb* line = row(y);
            std::fill(line + area.left(), line + area.right() + 1, colour);
        }
    }

    void set(int x, int y, QRgb colour) {
        if (image_.rect().contains(x, y)) {
            row(y)[x] = colour;
        }
    }

    // The two strokes within `clip`, in `colour`, moved by (dx, dy). A
    // shadow and its symbol are the same strokes moved: the shares worked out
    // for the one serve the other.
    void strokes(const Stroke& a, const Stroke& b, const Cells& clip, QRgb colour, int dx = 0,
                 int dy = 0) {
        const QRect area = pixels(clip);
        const auto same = [](const Stroke& s, const Stroke& t) {
            return s.ax == t.ax && s.ay == t.ay && s.bx == t.bx && s.by == t.by &&
                   s.half_width == t.half_width;
        };
        if (!(shared_.area == area && same(shared_.a, a) && same(shared_.b, b))) {
            const Segment first(a);
            const Segment second(b);
            shared_ = {a, b, area, {}, {}};
            for (int y = area.top(); y <= area.bottom(); ++y) {
                grid_.shares(
                    first, second, y, area.left(), area.right(),
                    [&](int from, int to, double share) { shared_.add(y, from, to, share); });
            }
        }
        // Wholly in, the colour itself; wholly out, nothing; between, a blend.
        const QRect inside = image_.rect();
        std::size_t blended = 0;
        for (const Run& run : shared_.runs) {
            const int y = run.y + dy;
            const bool on_row = y >= inside.top() && y <= inside.bottom();
            if (run.share < 0) {
                for (int x = run.x0 + dx; x <= run.x1 + dx; ++x, ++blended) {
                    if (on_row && x >= inside.left() && x <= inside.right()) {
                        QRgb& pixel = row(y)[x];
                        pixel = mix(pixel, colour, shared_.blends[blended]);
                    }
                }
            } else if (run.share > 0 && on_row) {
                const int from = std::max(run.x0 + dx, inside.left());
                const int to = std::min(run.x1 + dx, inside.right());
                if (from <= to) {
                    std::fill(row(y) + from, row(y) + to + 1, colour);
                }
            }
        }
    }

  private:
    // The image is never shared while it is drawn: its pixels are written
    // straight, without Qt's check for sharing on every access.
    QRgb* row(int y) { return bits_ + y * stride_; }

    // Pixels x0 to x1 of row y, all of one share, 0 or 1, or (share < 0)
    // each of its own, kept in order in Shares::blends.
    struct Run {
        int y, x0, x1;
        double share;
    };
    struct Shares {
        Stroke a{}, b{};
        QRect area;
        std::vector<Run> runs;
        std::vector<double> blends;

        void add(int y, int from, int to, double share) {
            const bool whole = share == 0 || share == 1;
            if (!whole) {
                blends.push_back(share);
            }
            const double kind = whole ? share : -1;
            if (!runs.empty() && runs.back().y == y && runs.back().share == kind &&
                runs.back().x1 + 1 == from) {
                runs.back().x1 = to;
            } else {
                runs.push_back({y, from, to, kind});
            }
        }
    };

    Grid grid_;
    Shares shared_;
    QImage image_;
    QRgb* bits_ = reinterpret_cast<QRgb*>(image_.bits());
    qsizetype stride_ = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
};

// The operator buttons' symbols on their 43-pixel grid.
constexpr Cells kBar{4, 39, 15, 24};
constexpr Cells kBigBox{4, 39, 3, 36};
constexpr Stroke kDown{4, 3, 40, 37, 4.3};
constexpr Stroke kUp{40, 3, 4, 37, 4.3};

void draw_symbol(Canvas& canvas, Symbol symbol, QRgb colour, int dx, int dy) {
    const auto boxes = [&](std::initializer_list<Cells> cells) {
        for (const Cells& c : cells) {
            canvas.fill(c, colour, dx, dy);
        }
    };
    switch (symbol) {
        case Symbol::Plus:
            boxes({{16, 27, 3, 36}, {4, 39, 14, 24}});
            break;
        case Symbol::Minus:
            boxes({kBar});
            break;
        case Symbol::Divide:
            boxes({kBar, {18, 25, 3, 10}, {18, 25, 29, 36}});
            break;
        case Symbol::Equals:
            boxes({{6, 37, 11, 18}, {6, 37, 22, 29}});
            break;
        case Symbol::Times:
            canvas.strokes(kDown, kUp, kBigBox, colour, dx, dy);
            break;
    }
}

double radians(double degrees) {
    return degrees * (kPi / 180.0);
}

}  // namespace

QImage button_picture(Symbol symbol, int side, Look look) {
    Canvas canvas(side, kButtonPictureSide, QImage::Format_RGB32, kSilver);
    const int shift = canvas.grid().snap(2);  // the shadow: left and down
    const bool on = look == Look::On;
    draw_symbol(canvas, symbol, on ? kGrey : kWhite, -shift, shift);
    draw_symbol(canvas, symbol, !on ? kOffInk : symbol == Symbol::Equals ? kBlue : kRed, 0, 0);
    return canvas.take();
}

namespace {

constexpr int kCentre = 15;       // the clock's centre pixel
constexpr double kMiddle = 15.5;  // the middle of its 31-pixel face

// The clock without its hand, the same in every frame: drawn once a size.
QImage clock_face(int side) {
    static std::map<int, QImage> drawn;
    if (const auto kept = drawn.find(side); kept != drawn.end()) {
        return kept->second;
    }
    Canvas canvas(side, kClockFrameSide, QImage::Format_ARGB32, kNone);
    const Grid& grid = canvas.grid();
    constexpr double kRadius = 15.5;
    constexpr double kRim = 1.2;

    // The face, its rim a band along its edge.
    const QRect face = canvas.pixels({0, 30, 0, 30});
    for (int y = face.top(); y <= face.bottom(); ++y) {
        for (int x = face.left(); x <= face.right(); ++x) {
            const QPointF c = grid.centre(x, y);
            const double ex = c.x() - kMiddle;
            const double ey = c.y() - kMiddle;
            if (!grid.own_size()) {
                const double squared = ex * ex + ey * ey;
                if (grid.certain_share(squared, kRadius) == 0) {
                    continue;  // outside the face
                }
                if (grid.certain_share(squared, kRadius - kRim) == 1) {
                    canvas.set(x, y, kBlue);  // inside the rim
                    continue;
                }
            }
            const double d = std::hypot(ex, ey);
            // Inside the face, and how far into the rim.
            const double inside = grid.share(d, kRadius);
            if (inside > 0) {
                const QRgb colour = mix(kBlue, kYellow, 1 - grid.share(d, kRadius - kRim));
                canvas.set(x, y,
                           qRgba(qRed(colour), qGreen(colour), qBlue(colour),
                                 static_cast<int>(std::lround(255 * inside))));
            }
        }
    }
    // Ticks at 12, 3, 6 and 9, dots between them.
    for (const Cells& tick : {Cells{kCentre, kCentre, 1, 3}, Cells{kCentre, kCentre, 27, 29},
                              Cells{1, 3, kCentre, kCentre}, Cells{27, 29, kCentre, kCentre}}) {
        canvas.fill(tick, kYellow);
    }
    for (int k = 0; k < 4; ++k) {
        const double a = radians(45 + 90 * k);
        const int x = static_cast<int>(std::nearbyint(kCentre + 12 * std::sin(a)));
        const int y = static_cast<int>(std::nearbyint(kCentre - 12 * std::cos(a)));
        canvas.fill({x, x, y, y}, kYellow);
    }
    QImage image = canvas.take();
    constexpr std::size_t kSizesKept = 8;  // a few screens' worth
    if (drawn.size() < kSizesKept) {
        drawn.emplace(side, image);
    }
    return image;
}

}  // namespace

QImage clock_frame(int hand, int side) {
    if (hand < 0 || hand > 7) {
        throw std::out_of_range("clock hand");
    }
    Canvas canvas(clock_face(side), kClockFrameSide);
    const Grid& grid = canvas.grid();

    // The hand: at the clock's own size the pixels a point passes as it runs
    // from the centre pixel to the rim in tenths of a pixel, halves going to
    // the even neighbour, as the pictures were drawn; at another, an upright
    // or level hand is a bar of whole pixels, a slanted one a smooth line one
    // pixel of the grid wide.
    const double angle = radians(45.0 * hand);
    Cells bar{kCentre, kCentre, kCentre, kCentre};
    for (int step = 0; step <= 140; ++step) {
        const double t = step / 10.0;
        const int x = static_cast<int>(std::nearbyint(kCentre + t * std::sin(angle)));
        const int y = static_cast<int>(std::nearbyint(kCentre - t * std::cos(angle)));
        if (grid.own_size()) {
            canvas.set(x, y, kWhite);
        }
        bar = {std::min(bar.x0, x), std::max(bar.x1, x), std::min(bar.y0, y), std::max(bar.y1, y)};
    }
    if (!grid.own_size()) {
        if (hand % 2 == 0) {
            canvas.fill(bar, kWhite);
        } else {
            const Stroke slant{kMiddle, kMiddle, kMiddle + 14 * std::sin(angle),
                               kMiddle - 14 * std::cos(angle), 0.5};
            canvas.strokes(slant, slant, bar, kWhite);
        }
    }
    return canvas.take();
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
// The vector icon draws each stroke as the band between the box's corners.
static_assert(kSmallDown.ax == kSmallBox.x0 && kSmallDown.ay == kSmallBox.y0 &&
              kSmallDown.bx == kSmallBox.x1 + 1 && kSmallDown.by == kSmallBox.y1 + 1);
static_assert(kSmallUp.ax == kSmallBox.x1 + 1 && kSmallUp.ay == kSmallBox.y0 &&
              kSmallUp.bx == kSmallBox.x0 && kSmallUp.by == kSmallBox.y1 + 1);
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
    Canvas canvas(side, kOperatorsIconSide, QImage::Format_ARGB32, kBlack);
    const int shift = canvas.grid().snap(kIconShadow);
    for (const IconSquare& square : kIconSquares) {
        const int ox = square.ox;
        const int oy = square.oy;
        canvas.fill(Cells{0, kIconSquare - 1, 0, kIconSquare - 1}.moved(ox, oy), kYellow);
        for (const auto& [colour, d] : {std::pair{kBlack, shift}, std::pair{kRed, 0}}) {
            if (square.times) {
                canvas.strokes(moved(kSmallDown, ox, oy), moved(kSmallUp, ox, oy),
                               kSmallBox.moved(ox, oy), colour, d, d);
            }
            for (const Cells& c : square.cells) {
                canvas.fill(c.moved(ox, oy), colour, d, d);
            }
        }
    }
    return canvas.take();
}

QString operators_icon_svg() {
    const int n = kOperatorsIconSide;
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                      "viewBox=\"0 0 %1 %1\">\n"
                      "<rect width=\"%1\" height=\"%1\" fill=\"%2\"/>\n")
                      .arg(n)
                      .arg(hex(kBlack));
    // The operator of a square, drawn in its square's own coordinates.
    const auto shape = [](const IconSquare& square) {
        QString out;
        for (const Cells& c : square.cells) {
            out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>")
                       .arg(c.x0)
                       .arg(c.y0)
                       .arg(c.x1 - c.x0 + 1)
                       .arg(c.y1 - c.y0 + 1);
        }
        if (square.times) {
            // Each stroke runs from corner to corner of the box it is cut to:
            // its points in the box are the band along it, a hexagon, which
            // needs no clipping (that SVG Tiny, and Qt, leave out).
            const double reach = kSmallDown.half_width * std::sqrt(2.0);
            for (const Stroke& s : {kSmallDown, kSmallUp}) {
                const double sx = s.bx > s.ax ? 1 : -1;
                const double sy = s.by > s.ay ? 1 : -1;
                const double ax = s.ax;
                const double ay = s.ay;
                const double bx = s.bx;
                const double by = s.by;
                out += QStringLiteral("<polygon points=\"%1,%2 %3,%2 %4,%5 %4,%6 %7,%6 %1,%8\"/>")
                           .arg(ax)
                           .arg(ay)
                           .arg(ax + sx * reach)
                           .arg(bx)
                           .arg(by - sy * reach)
                           .arg(by)
                           .arg(bx - sx * reach)
                           .arg(ay + sy * reach);
            }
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
                   .arg(hex(kBlack), shape(square));
        svg += QStringLiteral("<g transform=\"translate(%1 %2)\" fill=\"%3\">%4</g>\n")
                   .arg(square.ox)
                   .arg(square.oy)
                   .arg(hex(kRed), shape(square));
    }
    return svg + QStringLiteral("</svg>\n");
}

}  // namespace kiro::assets

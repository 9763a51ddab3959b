// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/pictures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "assets/main/drawings.h"
#include "platform/qt/screen_pixels.h"

namespace kiro::ui::pictures {

namespace {

// The longest side of the screens in their own pixels: no picture larger
// than that can be seen whole.
int largest_screen_side() {
    int side = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
        side = std::max({side, pixels.width(), pixels.height()});
    }
    return side > 0 ? side : std::numeric_limits<int>::max();
}

// Serves a picture drawn at the size asked for, in the screen's pixels, and
// keeps what it drew. A picture with a look of its own for a disabled button
// is drawn so; any other is greyed as the style greys any other.
class DrawnPicture final : public QIconEngine {
  public:
    using Draw = std::function<QImage(int side)>;

    // `conversion` is how the pictures drawn are turned into pixmaps.
    DrawnPicture(Draw draw, QList<QSize> sizes, Draw draw_off = {},
                 Qt::ImageConversionFlags conversion = Qt::AutoColor)
        : draw_(std::move(draw)),
          draw_off_(std::move(draw_off)),
          sizes_(std::move(sizes)),
          conversion_(conversion) {}

    QIconEngine* clone() const override { return new DrawnPicture(*this); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return drawn_at(size, mode, 1);
    }

    // Qt 6.8 hands the size in the window's own units and the scale apart;
    // before, QIcon::pixmap had already multiplied the size by the scale.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        return drawn_at(size * scale, mode, scale);
#else
        return drawn_at(size, mode, scale);
#endif
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // The device painted on at last: a widget rendered into an image
        // takes the image's scale.
        const QPaintDevice* target =
            painter->paintEngine() ? painter->paintEngine()->paintDevice() : painter->device();
        const qreal ratio = target->devicePixelRatioF();
        platform::qt::draw_at_screen_pixels(*painter, rect.topLeft(),
                                            drawn_at(rect.size() * ratio, mode, ratio));
    }

  private:
    // `size` is in the screen's pixels: the picture is drawn at that size, or
    // at the largest a screen can show, whatever a scale setting asks for.
    // It comes with the scale it is shown at, as QIcon would set it after: a
    // kept picture handed on is shared, and a new scale would copy it.
    QPixmap drawn_at(const QSize& size, QIcon::Mode mode, qreal ratio) {
        const int side = std::min({size.width(), size.height(), largest_screen_side()});
        if (side <= 0) {
            return QPixmap();
        }
        const bool own_off = mode == QIcon::Disabled && draw_off_;
        // Only the style's greying follows the desktop's colours.
        const qint64 palette =
            mode == QIcon::Normal || own_off ? 0 : QApplication::palette().cacheKey();
        const auto key = std::make_tuple(side, mode, palette);
        if (const auto kept = drawn_.find(key); kept != drawn_.end()) {
            kept->second.setDevicePixelRatio(ratio);
            return kept->second;
        }
        QPixmap picture = QPixmap::fromImage(own_off ? draw_off_(side) : draw_(side), conversion_);
        if (mode != QIcon::Normal && !own_off) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        picture.setDevicePixelRatio(ratio);
        return drawn_.emplace(key, picture).first->second;
    }

    Draw draw_;
    Draw draw_off_;
    QList<QSize> sizes_;
    Qt::ImageConversionFlags conversion_;
    std::map<std::tuple<int, QIcon::Mode, qint64>, QPixmap> drawn_;
};

QIcon drawn(DrawnPicture::Draw draw, int side) {
    return QIcon(new DrawnPicture(std::move(draw), {QSize(side, side)}));
}

// A button's face, on and off.
QIcon button_face(assets::Symbol symbol) {
    return QIcon(new DrawnPicture(
        [symbol](int side) { return assets::button_picture(symbol, side); },
        {QSize(kButtonPictureSize, kButtonPictureSize)},
        [symbol](int side) { return assets::button_picture(symbol, side, assets::Look::Off); }));
}

}  // namespace

QIcon operator_picture(game::Operador op) {
    static constexpr std::array<assets::Symbol, 4> kSymbols{
        assets::Symbol::Plus, assets::Symbol::Minus, assets::Symbol::Times, assets::Symbol::Divide};
    return button_face(kSymbols.at(static_cast<std::size_t>(op)));
}

QIcon equals_picture() {
    return button_face(assets::Symbol::Equals);
}

QIcon clock_frame(int i) {
    if (i < 0 || i > 7) {
        throw std::out_of_range("clock frame index");
    }
    return drawn([i](int side) { return assets::clock_frame(i, side); }, kClockFrameSize);
}

QIcon operators_icon() {
    // The sizes a window system picks the window's icon from: its own, and
    // twice that for screens of twice the density. One icon for the program
    // and its windows, so each size is drawn once; kept in the format it is
    // drawn in, the one window systems take, so that Qt converts none.
    static const QIcon icon(new DrawnPicture([](int side) { return assets::operators_icon(side); },
                                             {QSize(32, 32), QSize(64, 64)}, {},
                                             Qt::NoFormatConversion));
    return icon;
}

PictureLabel::PictureLabel(const QIcon& picture, QSize size, QWidget* parent)
    : QLabel(parent), picture_(picture) {
    // A label with a pixmap is a graphic to a screen reader, of the pixmap's
    // size; painting draws the picture for the screen, so the pixmap itself
    // holds nothing.
    QPixmap place(size);
    place.fill(Qt::transparent);
    setPixmap(place);
}

void PictureLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_.paint(&painter, QRect(QPoint(0, 0), pixmap().deviceIndependentSize().toSize()));
}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QIcon picture = option.icon;
    option.icon = QIcon();
    if (isEnabled() || option.text.isEmpty()) {
        painter.drawControl(QStyle::CE_PushButton, option);
    } else {
        draw_pressed_in(painter, option);
    }
    if (picture.isNull()) {
        return;
    }
    QRect face = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (option.state & (QStyle::State_On | QStyle::State_Sunken)) {
        face.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    // Centred as the common style centres a button's icon.
    const QSize size = iconSize();
    const QRect place(face.x() + (face.width() - size.width()) / 2,
                      face.y() + (face.height() - size.height()) / 2, size.width(), size.height());
    picture.paint(&painter, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

constexpr double kInchInMetres = 0.0254;

namespace {

// The smallest rectangle holding every pixel of a premultiplied image that is
// not wholly clear, in the image's own pixels.
QRect drawn_area(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const QRgb* end = line + image.width();
        QRgb any = 0;
        for (const QRgb* p = line; p != end; ++p) {
            any |= *p;
        }
        if (any == 0) {
            continue;
        }
        const auto clear = [](QRgb p) { return p == 0; };
        const int left = int(std::find_if_not(line, end, clear) - line);
        const int right = int(std::find_if_not(std::make_reverse_iterator(end),
                                               std::make_reverse_iterator(line), clear)
                                  .base() -
                              line) -
                          1;
        area |= QRect(left, y, right - left + 1, 1);
    }
    return area;
}

}  // namespace

// A disabled caption, dark enough to read, with a light edge below and to the
// right of its strokes, as though pressed into the face: off at a glance
// beside the black captions of the buttons that are on.
void PictureButton::draw_pressed_in(QStylePainter& painter, const QStyleOptionButton& option) {
    QStyleOptionButton face = option;
    face.text.clear();
    painter.drawControl(QStyle::CE_PushButton, face);
    // The style lays the caption out and draws it once, into an image that
    // goes on the face twice, edge then caption: a large caption's letters
    // are drawn as outlines, each time anew.
    const qreal ratio = painter.device()->devicePixelRatioF();
    QImage caption(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    caption.setDevicePixelRatio(ratio);
    // At the button's font resolution, so that its font is the one loaded.
    caption.setDotsPerMeterX(qRound(logicalDpiX() / kInchInMetres));
    caption.setDotsPerMeterY(qRound(logicalDpiY() / kInchInMetres));
    caption.fill(Qt::transparent);
    {
        QPainter onto(&caption);
        onto.setFont(painter.font());
        onto.setRenderHints(painter.renderHints());
        QStyleOptionButton label = option;
        label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        style()->drawControl(QStyle::CE_PushButtonLabel, &label, &onto, this);
    }
    // The edge is the caption's pixels in the light colour: its letters
    // copied and tinted, in the image's own pixels; around them both images
    // are clear.
    const QRect letters = drawn_area(caption);
    QImage edge(caption.size(), caption.format());
    edge.fill(Qt::transparent);
    for (int y = letters.top(); y <= letters.bottom(); ++y) {
        std::copy_n(reinterpret_cast<const QRgb*>(caption.constScanLine(y)) + letters.left(),
                    letters.width(), reinterpret_cast<QRgb*>(edge.scanLine(y)) + letters.left());
    }
    {
        QPainter tint(&edge);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(letters, option.palette.color(QPalette::Disabled, QPalette::Light));
    }
    edge.setDevicePixelRatio(ratio);
    if (ratio != std::round(ratio)) {
        painter.drawImage(QPoint(1, 1), edge);
        painter.drawImage(QPoint(0, 0), caption);
    } else if (!letters.isEmpty()) {
        // At a whole scale the images fall one for one on the screen's
        // pixels, and a part of one as the whole would: only the letters need
        // drawing. (At a fractional one Qt may place a part a pixel apart.)
        const QPointF corner = QPointF(letters.topLeft()) / ratio;
        painter.drawImage(corner + QPointF(1, 1), edge, letters);
        painter.drawImage(corner, caption, letters);
    }
}

}  // namespace kiro::ui::pictures

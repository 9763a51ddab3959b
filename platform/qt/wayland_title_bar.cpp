// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own title bar, a plugin of Qt's Wayland platform built into
// the program (see title_bar.h).
#include <QtGui/private/qguiapplication_p.h>
#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>
#include <QtWaylandClient/private/qwaylanddecorationplugin_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>
#include <qpa/qplatformtheme.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRegion>
#include <algorithm>

namespace kiro::platform::qt {

namespace title_bar {

using QtWaylandClient::QWaylandAbstractDecoration;
using QtWaylandClient::QWaylandInputDevice;

// The theme's font for title bars, or the application's in bold; in pixels,
// as the title bar's picture has the screen's pixels but not its dots per inch.
QFont title_font() {
    const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
    const QFont* themed = theme != nullptr ? theme->font(QPlatformTheme::TitleBarFont) : nullptr;
    QFont font = themed != nullptr ? *themed : QGuiApplication::font();
    if (themed == nullptr) {
        font.setBold(true);
    }
    font.setPixelSize(QFontInfo(font).pixelSize());
    return font;
}

// A title bar with the window's title and a close box, and a thin border:
// the windows it frames keep their size, so it offers neither maximising nor
// resizing. Drawn in the window's own units; Qt gives the picture the
// surface's scale.
class TitleBar final : public QWaylandAbstractDecoration {
  public:
    TitleBar() : font_(title_font()), height_(QFontMetrics(font_).height() * 5 / 3) {}

    QMargins margins(MarginsType type = Full) const override {
        if (type == ShadowsOnly) {
            return {};
        }
        return {kBorder, height_, kBorder, kBorder};
    }

    bool handleMouse(QWaylandInputDevice* device, const QPointF& local, const QPointF&,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers) override {
        if (QRectF(content()).contains(local)) {
            pressed_close_ = false;
            setMouseButtons(buttons);
            return false;
        }
        const bool on_close = QRectF(close_box()).contains(local);
        if (isLeftClicked(buttons)) {
            pressed_close_ = on_close;
            if (!on_close) {
                startMove(device, buttons);
            }
        } else if (isRightClicked(buttons) && !on_close) {
            showWindowMenu(device);
        } else if (isLeftReleased(buttons)) {
            // A close box closes where the press and the release meet on it.
            if (pressed_close_ && on_close) {
                QWindowSystemInterface::handleCloseEvent(window());
            }
            pressed_close_ = false;
        }
        setMouseButtons(buttons);
        return true;
    }

    bool handleTouch(QWaylandInputDevice* device, const QPointF& local, const QPointF&,
                     QEventPoint::State state, Qt::KeyboardModifiers) override {
        if (QRectF(content()).contains(local) || state != QEventPoint::Pressed) {
            return false;
        }
        if (QRectF(close_box()).contains(local)) {
            QWindowSystemInterface::handleCloseEvent(window());
        } else {
            startMove(device, Qt::LeftButton);
        }
        return true;
    }

  protected:
    void paint(QPaintDevice* device) override {
        const QRect frame = surface();
        const QPalette palette = QGuiApplication::palette();
        const bool active = window()->handle() != nullptr && window()->handle()->isActive();
        const QColor text =
            palette.color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        QPainter painter(device);
        QRegion around(frame);
        around -= content();
        painter.setClipRegion(around);
        painter.fillRect(frame, palette.color(QPalette::Active, QPalette::Window));
        painter.setPen(palette.color(QPalette::Active, QPalette::Dark));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));

        // The title in the middle of the bar, clear of the close box on
        // either side.
        const QRect box = close_box();
        const int clear = frame.right() - box.left() + 1;
        const QRect title(frame.left() + clear, kBorder, frame.width() - 2 * clear,
                          height_ - kBorder);
        painter.setFont(font_);
        painter.setPen(text);
        const QString words = QFontMetrics(font_).elidedText(window()->title(), Qt::ElideRight,
                                                             std::max(0, title.width()));
        painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, words);

        // The close box's cross.
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(text);
        pen.setWidthF(std::max(1.5, box.height() / 10.0));
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const QRectF cross = QRectF(box).adjusted(box.width() * 0.25, box.height() * 0.25,
                                                  -box.width() * 0.25, -box.height() * 0.25);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
    }

  private:
    static constexpr int kBorder = 1;

    QRect surface() const { return QRect(QPoint(), waylandWindow()->surfaceSize()); }
    QRect content() const { return surface().marginsRemoved(margins()); }

    // A square at the bar's right end, a fifth of the bar's height from its edges.
    QRect close_box() const {
        const int inset = height_ / 5;
        const int side = height_ - kBorder - 2 * inset;
        return {surface().right() - kBorder - inset - side + 1, kBorder + inset, side, side};
    }

    QFont font_;
    int height_;
    bool pressed_close_ = false;
};

}  // namespace title_bar

}  // namespace kiro::platform::qt

class KiroTitleBarPlugin final : public QtWaylandClient::QWaylandDecorationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "title_bar.json")
  public:
    QtWaylandClient::QWaylandAbstractDecoration* create(const QString&,
                                                        const QStringList&) override {
        return new kiro::platform::qt::title_bar::TitleBar;
    }
};

#include "wayland_title_bar.moc"

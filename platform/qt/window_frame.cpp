#include "platform/qt/window_frame.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace kiro::platform::qt {

void paint_black(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, kBlack);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void set_text_colour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

void centre_on_screen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace kiro::platform::qt

/*
 * Adjusts a widget's palette or position in place, keeping no state between calls.
 */
#include "ui/main/window_frame.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace kiro::ui {

void paint_black(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::black);
    widget.setPalette(palette);
    // Without this, a child widget would not paint its Window colour.
    widget.setAutoFillBackground(true);
}

void centre_on_screen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // Includes the title bar and borders, matching move(), which places the frame's corner.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace kiro::ui

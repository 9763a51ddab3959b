// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of the whole X screen as PNG: x_grab FILE. Or of one
// window's own contents, for XWayland, whose screen shows no window:
// x_grab FILE WINDOW.
#include <xcb/xcb.h>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The window's pixels as the server holds them, 32 bits a pixel with 24 of
// colour: Qt's grabWindow reads a window's part of the screen instead.
QImage window_contents(xcb_window_t window) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    QImage image;
    if (xcb_connection_has_error(c) == 0) {
        const Reply<xcb_get_geometry_reply_t> size(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
        const Reply<xcb_get_image_reply_t> pixels(
            size ? xcb_get_image_reply(c,
                                       xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                     size->width, size->height, ~0u),
                                       nullptr)
                 : nullptr,
            &std::free);
        const int bytes = pixels ? xcb_get_image_data_length(pixels.get()) : 0;
        if (size && pixels && (pixels->depth == 24 || pixels->depth == 32) &&
            bytes == 4 * size->width * size->height) {
            image = QImage(size->width, size->height, QImage::Format_RGB32);
            for (int y = 0; y < size->height; ++y) {
                std::memcpy(image.scanLine(y),
                            xcb_get_image_data(pixels.get()) + 4 * y * size->width,
                            4 * std::size_t(size->width));
            }
        }
    }
    xcb_disconnect(c);
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    // No question to the desktop portal: from Qt 6.8 on, a program that ends
    // before its answer, or has no session bus, leaks the call's watcher.
    qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
    QGuiApplication app(argc, argv);
    if (argc == 3) {
        bool ok = false;
        const unsigned window = QByteArray(argv[2]).toUInt(&ok);
        const QImage image = ok ? window_contents(window) : QImage();
        return !image.isNull() && image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
    }
    if (argc != 2) {
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return 1;
    }
    return screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}

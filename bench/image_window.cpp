// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the farewell animation: a window of the farewell window's size
// and flags that pushes a whole 404 x 209 image to the screen every 16 ms,
// with nothing else to draw or compute. scripts/perf_table.sh sets the
// farewell window's processor use beside this one's.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "platform/qt/window_frame.h"

namespace {

class ImageWindow final : public QWidget {
  public:
    ImageWindow()
        : QWidget(nullptr, kiro::platform::qt::kBareWindowFlags),
          image_(404, 209, QImage::Format_RGB32) {
        setWindowTitle(QStringLiteral("IMAGE"));
        setFixedSize(image_.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
        kiro::platform::qt::centre_on_screen(*this);
        image_.fill(Qt::black);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(16);
        connect(&timer_, &QTimer::timeout, this, &ImageWindow::tick);
        timer_.start();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

  private:
    // One pixel changes per tick, so that every push shows a new image.
    void tick() {
        const int x = ticks_ % image_.width();
        const int y = ticks_ / image_.width() % image_.height();
        image_.setPixel(x, y, qRgb(250, 250, 0));
        ++ticks_;
        repaint();
    }

    QImage image_;
    QTimer timer_;
    int ticks_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ImageWindow window;
    window.show();
    return QApplication::exec();
}

#include "app/first_paint.h"

#include <QEvent>
#include <QObject>
#include <QSaveFile>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <ctime>
#include <utility>

namespace kiro::app {

namespace {

class FirstPaint final : public QObject {
  public:
    FirstPaint(QWidget& window, QString path) : QObject(&window), path_(std::move(path)) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The children paint and the frame is flushed within this same
            // update; a zero timer runs once that is done.
            QTimer::singleShot(0, this, [this] { write(); });
        }
        return false;
    }

  private:
    void write() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const qint64 ns = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
        // Whole or not at all: the reader polls for the file.
        QSaveFile file(path_);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray::number(ns) + '\n');
            file.commit();
        }
        deleteLater();
    }

    QString path_;
};

}  // namespace

void report_first_paint(QWidget& window) {
    const QString path = qEnvironmentVariable("KIRO_REPORT_FIRST_PAINT");
    if (!path.isEmpty()) {
        new FirstPaint(window, path);
    }
}

}  // namespace kiro::app

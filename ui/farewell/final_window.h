// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/qt/url_opener.h"
#include "platform/random.h"
#include "ui/farewell/ball.h"
#include "ui/farewell/frame_pacer.h"
#include "ui/farewell/image_sink.h"
#include "ui/farewell/sparks.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kiro::ui {

class CaptionLabel;

// Frames per second of the spark animation: the ball crosses the window in
// under a second and the sparks read as falling trails.
inline constexpr int kFramesPerSecond = 5000;
// The animation timer's interval; each tick runs the frames that are due and
// puts the window on the screen once (why 18 ms: docs/PERFORMANCE.md).
inline constexpr int kTickMs = 18;
// A tick never runs more than four intervals' worth of frames.
inline constexpr int kMaxFramesPerTick = kFramesPerSecond * kTickMs * 4 / 1000;

// The farewell window FINAL: heading, banner, two links and, one second after
// it opens, the spark animation. Every way out ends the program.
class FinalWindow final : public QWidget {
    Q_OBJECT

  public:
    // `random` arrives seeded and draws the ball's first direction and every
    // spark's steps; `opener` opens the links; `end_program` runs once, at the
    // first way out.
    FinalWindow(platform::Random& random, platform::qt::UrlOpener& opener,
                std::function<void()> end_program);
    ~FinalWindow() override;

    // Where PICBALL stands, 8 x 8 pixels; it takes no clicks.
    QRect ball_rect() const;

    // Runs `count` frames of mambo (all but their event pump) and paints the
    // window once: what each tick of the animation does with the frames due.
    void run_frames(int count);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void build_heading();
    void build_links();
    void build_exit();
    void build_timers();

    void Form_Load();
    void Timer1_Timer();
    void Form_MouseMove();
    void lblwww_MouseMove();
    void lblmail_MouseMove();
    void lblwww_click();
    void lblmail_click();
    // The click handler of the link, by a press or its key.
    void click(const CaptionLabel& link);
    void Form_Click();
    void salir_Click();
    void Form_QueryUnload();

    void set_link_colour(CaptionLabel& link, const QColor& colour);

    void mambo();
    void animation_tick();

    platform::Random& random_;
    platform::qt::UrlOpener& opener_;
    std::function<void()> end_program_;
    Ball ball_;
    Sparks sparks_;
    ImageSink sink_;
    QImage ball_outline_;
    FramePacer pacer_{kFramesPerSecond, kMaxFramesPerTick};
    QElapsedTimer clock_;
    bool ended_ = false;

    CaptionLabel* L1 = nullptr;
    QLabel* Image1 = nullptr;
    CaptionLabel* lblwww = nullptr;
    CaptionLabel* lblmail = nullptr;
    QPushButton* salir = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* animation_ = nullptr;
};

// What a click on a link hands to the desktop: the web address as a URL, and
// "mailto:" with the e-mail address, both fully encoded.
QString web_link(const QString& address);
QString mail_link(const QString& address);

}  // namespace kiro::ui

#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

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

// Frames per second of the spark animation. The ball moves 0.1 pixel and one
// spark in 121 is updated per frame: at this rate the ball crosses the window
// in under a second and the sparks read as falling trails.
inline constexpr int kFramesPerSecond = 5000;
// The animation timer's interval; each tick runs the frames that are due.
inline constexpr int kTickMs = 16;
// A tick never runs more than four intervals' worth of frames.
inline constexpr int kMaxFramesPerTick = kFramesPerSecond * kTickMs * 4 / 1000;

// The farewell window FINAL: heading, banner, two links and, one second after
// it opens, the spark animation. Every way out ends the program.
class FinalWindow final : public QWidget {
    Q_OBJECT

  public:
    using EndProgram = std::function<void()>;

    FinalWindow(std::unique_ptr<platform::qt::UrlOpener> opener, EndProgram end_program,
                QWidget* parent = nullptr);
    ~FinalWindow() override;

    const Ball& ball() const { return ball_; }
    // Where PICBALL stands, 8 x 8 pixels; it takes no clicks.
    QRect ball_rect() const;
    const Sparks& sparks() const { return sparks_; }
    // What the sparks have drawn so far, as a copy.
    QImage canvas() const { return sink_.snapshot(); }
    std::int64_t frames_run() const { return frames_run_; }
    bool animating() const;

#ifdef KIRO_FAREWELL_BUSY_LOOP
    // Benchmark builds only: run the frames back to back with an event pump
    // before each, as a loop that never waits would.
    void use_busy_loop() {
        busy_loop_ = true;
    }
#endif

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void Timer1_Timer();
    void Form_MouseMove();
    void lblwww_MouseMove();
    void lblmail_MouseMove();
    void lblwww_click();
    void lblmail_click();
    void Form_Click();
    void salir_Click();
    void Form_QueryUnload();

    void set_link_colour(QLabel* link, const QColor& colour);

    void mambo();
    void animation_tick();
    void run_frames(int count);

    std::unique_ptr<platform::qt::UrlOpener> opener_;
    EndProgram end_program_;
    platform::ClockRandom random_;
    Ball ball_;
    Sparks sparks_;
    ImageSink sink_;
    QImage ball_outline_;
    FramePacer pacer_{kFramesPerSecond, kMaxFramesPerTick};
    QElapsedTimer clock_;
    std::int64_t frames_run_ = 0;
    bool ended_ = false;
#ifdef KIRO_FAREWELL_BUSY_LOOP
    bool busy_loop_ = false;
#endif

    QLabel* L1_;
    QLabel* Image1_;
    QLabel* lblwww_;
    QLabel* lblmail_;
    QPushButton* salir_;
    QTimer* Timer1_;
    QTimer* animation_;
};

// What a click on a link hands to the desktop: the web address as a URL, and
// "mailto:" with the e-mail address, both fully encoded.
QString web_link(const QString& address);
QString mail_link(const QString& address);

// Builds FINAL for the real program: links open through the desktop and the
// ways out end the program with exit code 0. Shown, centred on the screen.
std::unique_ptr<FinalWindow> show_final_window();

}  // namespace kiro::ui

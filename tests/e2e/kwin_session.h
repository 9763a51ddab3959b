// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "tests/e2e/x_session.h"

// KDE Plasma's Wayland session in the end-to-end tests: a private
// kwin_wayland on its virtual backend (one screen of 1024 x 768, with its
// XWayland), programs started on Qt's wayland platform or through XWayland;
// the windows read
// from KDE's window list, as a taskbar reads it, and keys, clicks and close
// requests sent through KWin, by a probe of the test's own (kwin_probe.py).
namespace kiro::e2e {

class KWinSession {
  public:
    // Returns null, with the reason in `why_not`, where KWin cannot be started here.
    static std::unique_ptr<KWinSession> start(QString* why_not);
    ~KWinSession();
    KWinSession(const KWinSession&) = delete;
    KWinSession& operator=(const KWinSession&) = delete;

    // The environment of a program in this session: on Qt's wayland
    // platform, or on its xcb one through KWin's XWayland.
    QProcessEnvironment environment(bool through_xwayland = false) const;
    Program& launch(const QString& path, bool through_xwayland = false);

    // A mapped window as KDE's window list shows it.
    struct View {
        QString title;
        QRect frame;     // the whole window, title bar and border included
        unsigned state;  // the window list's flags
        bool active() const { return (state & 0x1) != 0; }
        bool off_the_taskbar() const { return (state & 0x1000) != 0; }
        bool off_the_switcher() const { return (state & 0x40000) != 0; }
    };
    std::vector<View> views();
    std::optional<View> wait_for_window(const QString& title, int timeout_ms = 10000);
    bool wait_for_no_window(const QString& title, int timeout_ms = 5000);
    // Waits for the window titled `title` to be the active one, ready for
    // keys: KWin gives a window the keyboard before it tells the window it
    // is active, and Qt takes keys only once it knows. So the window is
    // taken for ready once two looks 200 ms apart find it active, in place.
    bool wait_for_active(const QString& title, int timeout_ms = 5000);

    // Presses keys as xkb names them ("F1", "ctrl+x") on the focused window.
    bool key(const QString& keys);
    // A left click at a position on the screen.
    bool click(QPoint position);
    // Asks the windows titled `title` to close, as a taskbar's close does.
    bool ask_to_close(const QString& title);

    // Whether KWin still runs, and the end of its log: what a failure needs to say.
    QString report() const;

  private:
    explicit KWinSession(std::unique_ptr<QTemporaryDir> dir);
    bool start_compositor(QString* why_not);
    bool start_probe(QString* why_not);
    // Sends the probe a command; the lines of its answer, or nullopt where
    // it did not answer "ok".
    std::optional<QStringList> ask(const QString& command, int timeout_ms = 5000);

    std::unique_ptr<QTemporaryDir> dir_;
    QString runtime_dir_;
    QString x_display_;  // KWin's XWayland, and its key
    QString x_authority_;
    pid_t compositor_ = 0;
    QProcess probe_;
    std::vector<std::unique_ptr<Program>> programs_;
};

}  // namespace kiro::e2e

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>
#include <QImage>
#include <QPoint>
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

// End-to-end tests of the real program under Wayland: a private sway on its
// headless backend (no screen, no input devices), programs started on Qt's
// wayland platform, keys through wtype's virtual keyboard, clicks through a
// virtual pointer of the test's own, screenshots by grim.
namespace kiro::e2e {

class WaylandSession {
  public:
    // Starts the compositor with one screen of 1024 x 768 of its units at
    // `scale` (a screen of 2048 x 1536 pixels at 2). Returns null, with the
    // reason in `why_not`, where it cannot be started here.
    static std::unique_ptr<WaylandSession> start(QString* why_not, double scale = 1);
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // The environment of a program in this session, as a Wayland desktop gives it.
    QProcessEnvironment environment() const;
    Program& launch(const QString& path, const QStringList& arguments = {},
                    const QProcessEnvironment& added = {});

    // A visible window as the compositor shows it.
    struct View {
        QRect content;  // the client area, in screen coordinates
        bool framed;    // a title bar or border drawn around it
        bool full_screen;
    };
    std::vector<View> views(const QString& title) const;
    // The client areas of the visible windows titled exactly `title`.
    std::vector<QRect> windows(const QString& title) const;
    // Asks the compositor to make the window full screen, as its key for it does.
    bool ask_full_screen(const QString& title) const;
    // The screen the session starts with, where its windows open: its name
    // and its place, in the compositor's units.
    static QString first_screen_name();
    static QRect first_screen();
    // Adds a second screen of 1024 x 768 units at `scale`, right of the
    // first; its name, or nullopt where the compositor refused. Clicks reach
    // only the first screen.
    std::optional<QString> add_screen(double scale);
    // Moves the window to the screen, as the compositor's key for it does.
    bool move_to_screen(const QString& title, const QString& screen) const;
    std::optional<QRect> wait_for_window(const QString& title, int timeout_ms = 10000) const;
    // The one window titled `title` once it stays in one place: sway places
    // a new window, then decorates it and moves its content (25 px lower),
    // later on a busy machine. Nullopt if it never settles.
    std::optional<QRect> wait_for_settled_window(const QString& title, int timeout_ms = 5000) const;
    bool wait_for_no_window(const QString& title, int timeout_ms = 5000) const;

    // Presses keys as xkb names them ("F2", "ctrl+x") on the focused window.
    bool key(const QString& keys) const;
    // A left click at a position on the screen.
    bool click(QPoint position);

    // The screen at `rect` (in the compositor's units), at the scale of the
    // screen it is on.
    QImage screenshot(QRect rect) const;
    // Whether the compositor still runs, and the end of its log: what a
    // failure needs to say.
    QString report() const;

  private:
    WaylandSession(std::unique_ptr<QTemporaryDir> dir, QString compositor_dir);
    bool start_compositor(double scale, QString* why_not);
    bool start_pointer(QString* why_not);
    // The virtual pointer's next line of answer, or an empty one.
    QByteArray pointer_reply(int timeout_ms);
    // Runs a tool of the session; its output, or nullopt on failure.
    std::optional<QString> run(const QString& tool, const QStringList& arguments) const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString runtime_dir_;  // the programs' XDG_RUNTIME_DIR
    // The compositor's runtime folder, its own even where it runs as another user.
    QString compositor_dir_;
    QString socket_;
    pid_t compositor_ = 0;
    QProcess pointer_;
    Launcher programs_;
};

}  // namespace kiro::e2e

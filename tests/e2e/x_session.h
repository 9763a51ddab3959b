// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A failure shows a window's id or title as text, not as a list of bytes.
// Beside QString, in the global namespace, where gtest looks for it.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// End-to-end tests of the real program: a private X server (Xvfb), programs
// started on it with Qt's xcb platform, keys through XTest, clicks through
// xdotool, screenshots
// read back as images.
namespace kiro::e2e {

// An X window id as xdotool prints it.
using WindowId = QString;

// A program running on the session's display. Its output goes to files, so
// it never blocks on a full pipe.
class Program {
  public:
    Program(const QString& path, const QStringList& arguments, const QProcessEnvironment& env,
            const QString& output_dir);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return started_; }
    // True while the program runs, checked over a short wait.
    bool running(int wait_ms = 50);
    // Waits for the program to end; false if it still runs after the wait.
    bool wait_for_exit(int timeout_ms);
    int exit_code() const { return process_.exitCode(); }
    bool crashed() const { return process_.exitStatus() == QProcess::CrashExit; }
    // Ends the program: a polite request first, then a kill.
    void stop();
    QByteArray standard_output() const;
    QByteArray standard_error() const;

  private:
    QProcess process_;
    QString out_path_;
    QString err_path_;
    bool started_ = false;
};

// The programs a session has started, in its environment with variables
// added, their output in its folder. `stop_all`, which the session calls as
// it ends, stops them while their display is still there.
class Launcher {
  public:
    Program& launch(const QString& path, const QStringList& arguments, QProcessEnvironment env,
                    const QProcessEnvironment& added, const QString& output_dir);
    void stop_all() { programs_.clear(); }

  private:
    std::vector<std::unique_ptr<Program>> programs_;
};

// Bare: the X server alone, as in a kiosk. The others: a desktop's window
// manager frames, places and focuses the windows; managed is Xfce's xfwm4,
// kwin KDE Plasma's X11 one, mutter GNOME's on X11, openbox LXDE's and
// LXQt's, and icewm and fluxbox the light desktops' own. Gnome is GNOME's
// Wayland session, whose compositor (headless mutter) runs X11 programs on
// its XWayland: no Xvfb there, and no picture of the screen to read.
enum class Desktop { bare, managed, kwin, mutter, openbox, icewm, fluxbox, gnome };

class XSession {
  public:
    // Starts Xvfb on a free display, and the window manager where asked.
    // Returns null, with the reason in `why_not`, where that cannot be done here.
    static std::unique_ptr<XSession> start(QString* why_not, QSize screen = QSize(1024, 768),
                                           Desktop desktop = Desktop::bare);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    QString display() const { return display_; }
    Desktop desktop() const { return desktop_; }
    bool managed() const { return desktop_ != Desktop::bare; }
    // Whether a screenshot shows the windows: XWayland's root window shows none.
    bool shows_screen() const { return desktop_ != Desktop::gnome; }
    // The environment of a program on this display, as a desktop session gives it.
    QProcessEnvironment environment() const;

    // Starts a program on the display; the session stops it at the latest when it ends.
    Program& launch(const QString& path, const QStringList& arguments = {});
    // The same with variables added to the session's environment.
    Program& launch(const QString& path, const QStringList& arguments,
                    const QProcessEnvironment& added);

    // The visible top-level windows whose title is exactly `title`; under a
    // window manager, only those it manages.
    std::vector<WindowId> windows(const QString& title) const;
    std::optional<WindowId> wait_for_window(const QString& title, int timeout_ms = 10000) const;
    bool wait_for_no_window(const QString& title, int timeout_ms = 5000) const;
    // The window's position on the screen and its size, without any frame.
    QRect geometry(const WindowId& window) const;
    // The part of the screen left to windows, without the window manager's
    // panels (icewm's and fluxbox's taskbars): where windows are centred.
    QRect work_area() const;

    // Gives the window the keyboard focus: straight where there is no window
    // manager, else by asking the window manager to activate it.
    bool focus(const WindowId& window) const;
    // Waits for the window manager to have taken a window just mapped, as a
    // player sees it: framed (its frame extents set), focused, and every
    // request about it before handled. On a bare server, where nothing
    // focuses it, focuses it itself.
    bool wait_until_taken(const WindowId& window) const;
    // The window that has the keyboard focus.
    std::optional<WindowId> focused_window() const;
    bool wait_for_focus(const WindowId& window, int timeout_ms = 5000) const;

    // A window property as xprop prints its value ("0x3, 0x26, 0x1e, 0x0, 0x0"); nullopt if unset.
    std::optional<QString> property(const WindowId& window, const QString& name) const;
    // The frame the window manager draws around the window (left, top, right, bottom).
    std::optional<QMargins> frame_extents(const WindowId& window) const;
    // Asks the window manager to close the window, as its close box does: it
    // sends the window a WM_DELETE_WINDOW message (sent here where none runs).
    bool ask_to_close(const WindowId& window) const;
    // Asks the window manager to change the window's state ("add,fullscreen").
    bool ask_for_state(const WindowId& window, const QString& change) const;
    // Returns once the window manager has handled the requests sent to it
    // before: true once it has answered a last one about the window.
    bool wait_for_window_manager(const WindowId& window) const;
    // Presses keys as xdotool names them ("F2", "ctrl+x"; several apart by
    // spaces) on the focused window, with no modifier but those named (and
    // Shift where the key's symbol needs it); false if a key is still held after.
    bool key(const QString& keys) const;
    // A left click at a position relative to the window's top-left corner.
    bool click(const WindowId& window, QPoint position) const;
    // A left click at a position on the screen, such as on a window manager's frame.
    bool click_on_screen(QPoint position) const;

    // The whole screen, or the part of it a window covers (under XWayland,
    // whose screen shows no window, the window's own contents); null on failure.
    QImage screenshot() const;
    QImage screenshot(const WindowId& window) const;

    // Where the desktop's window manager (GNOME's compositor under XWayland)
    // has died, or has had an X error, which ends it: a line saying so, with
    // the end of its log, so that a failure tells the desktop's fault from
    // KIRO's; empty while it runs well.
    std::string report() const;

    // Runs xdotool with these arguments on the display; its output, or nullopt on failure.
    std::optional<QString> xdotool(const QStringList& arguments) const;

  private:
    XSession(pid_t server, QString display, std::unique_ptr<QTemporaryDir> dir);
    static std::unique_ptr<XSession> start_gnome(std::unique_ptr<QTemporaryDir> dir, QSize screen,
                                                 QString* why_not);
    bool start_window_manager(Desktop desktop, QString* why_not);
    // Waits for the window manager, `manager`'s process group, to manage the display.
    bool wait_until_managed(Desktop desktop, pid_t manager, const QString& log, QString* why_not);
    // Whether the window manager has set the work area on the root window.
    bool work_area_told() const;
    // The windows the window manager manages (its _NET_CLIENT_LIST), without its frames.
    std::vector<WindowId> managed_windows() const;
    // A picture taken by the grab tool, of the screen or of the window named.
    QImage grab(const QStringList& window) const;
    // Runs a tool on the display; its output, or nullopt on failure.
    std::optional<QString> run(const QString& tool, const QStringList& arguments) const;

    // Each leads a process group of its own.
    pid_t server_;
    pid_t window_manager_ = 0;
    Desktop desktop_ = Desktop::bare;
    QString display_;
    std::unique_ptr<QTemporaryDir> dir_;
    QSize screen_;
    QString runtime_dir_;  // the programs' XDG_RUNTIME_DIR
    QString xauthority_;   // the display's key, where the server wants one
    Launcher programs_;
};

// Whether a colour is within `tolerance` of another in every channel.
bool near(QColor seen, QColor wanted, int tolerance = 16);

// How many pixels of the image's rectangle are near the colour.
int count_near(const QImage& image, QRect rect, QColor wanted, int tolerance = 16);

}  // namespace kiro::e2e

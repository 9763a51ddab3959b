// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "tests/e2e/processes.h"

namespace kiro::e2e {

namespace {

// Sends a window the close request a window manager sends for its close box,
// where no window manager runs to send it.
bool send_delete_window(const QString& display, const WindowId& window) {
    bool ok = false;
    const xcb_window_t id = window.toUInt(&ok);
    if (!ok) {
        return false;
    }
    xcb_connection_t* c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return false;
    }
    const auto atom = [c](const char* name) {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    ok = event.type != XCB_ATOM_NONE && event.data.data32[0] != XCB_ATOM_NONE;
    if (ok) {
        // Checked, so this waits for the server to have handled it: Xvfb
        // drops what a client sent last when its connection is already closed
        // by the time the server reads it, so a request sent and disconnected
        // at once never reached the window.
        const xcb_void_cookie_t sent = xcb_send_event_checked(
            c, 0, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(c, sent), &std::free);
        ok = !error && xcb_connection_has_error(c) == 0;
    }
    xcb_disconnect(c);
    return ok;
}

// Debian's own fluxbox style has a wallpaper, which fluxbox sets through
// a helper that, with no wallpaper program installed, opens a window of
// its own to say so; this one of Debian's styles has none.
bool write_fluxbox_settings(const QString& home) {
    QFile init(home + QStringLiteral("/.fluxbox/init"));
    return QDir().mkpath(home + QStringLiteral("/.fluxbox")) && init.open(QIODevice::WriteOnly) &&
           init.write(
               "session.configVersion: 13\n"
               "session.styleFile: /usr/share/fluxbox/styles/Squared_blue\n") > 0;
}

constexpr int kServerStartMs = 10000;
// A desktop's window manager or compositor starts services of its own (KWin
// and mutter a D-Bus name or two, mutter its XWayland): seconds under load.
constexpr int kDesktopStartMs = 20000;

// Reads the display number Xvfb writes to its -displayfd pipe.
std::optional<QString> read_display(int fd) {
    QByteArray number;
    QDeadlineTimer deadline(kServerStartMs);
    while (!deadline.hasExpired()) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(deadline.remainingTime()));
        if (ready <= 0) {
            break;
        }
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n <= 0) {
            break;  // the server ended before it was ready
        }
        if (c == '\n') {
            return number.isEmpty() ? std::nullopt : std::optional(QString::fromLatin1(number));
        }
        number.append(c);
    }
    return std::nullopt;
}

}  // namespace

Program::Program(const QString& path, const QStringList& arguments, const QProcessEnvironment& env,
                 const QString& output_dir) {
    static int count = 0;
    ++count;
    out_path_ = QStringLiteral("%1/program%2.out").arg(output_dir).arg(count);
    err_path_ = QStringLiteral("%1/program%2.err").arg(output_dir).arg(count);
    process_.setProcessEnvironment(env);
    process_.setStandardOutputFile(out_path_);
    process_.setStandardErrorFile(err_path_);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.start(path, arguments);
    started_ = process_.waitForStarted(5000);
}

Program::~Program() {
    stop();
}

bool Program::running(int wait_ms) {
    if (!started_ || process_.state() == QProcess::NotRunning) {
        return false;
    }
    return !process_.waitForFinished(wait_ms);
}

bool Program::wait_for_exit(int timeout_ms) {
    if (!started_ || process_.state() == QProcess::NotRunning) {
        return true;
    }
    return process_.waitForFinished(timeout_ms);
}

void Program::stop() {
    if (!started_ || process_.state() == QProcess::NotRunning) {
        return;
    }
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

QByteArray Program::standard_output() const {
    return read_file(out_path_);
}
QByteArray Program::standard_error() const {
    return read_file(err_path_);
}

std::unique_ptr<XSession> XSession::start(QString* why_not, QSize screen, Desktop desktop) {
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) {
        *why_not = QStringLiteral("no temporary folder");
        return nullptr;
    }
    if (desktop == Desktop::gnome) {
        return start_gnome(std::move(dir), screen, why_not);
    }
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
        *why_not = QStringLiteral("no pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    const QString log = dir->filePath(QStringLiteral("xvfb.log"));
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    // Xvfb writes its display number to descriptor 3 once it is ready.
    const pid_t pid = spawn_group(
        {QStringLiteral("Xvfb"), QStringLiteral("-displayfd"), QStringLiteral("3"),
         QStringLiteral("-screen"), QStringLiteral("0"), size, QStringLiteral("-nolisten"),
         QStringLiteral("tcp"), QStringLiteral("-noreset")},
        std::nullopt, log, why_not, pipe_fds[1]);
    ::close(pipe_fds[1]);
    if (pid == 0) {
        ::close(pipe_fds[0]);
        return nullptr;
    }
    const std::optional<QString> number = read_display(pipe_fds[0]);
    ::close(pipe_fds[0]);
    if (!number) {
        end_process_group(pid);
        *why_not =
            QStringLiteral("Xvfb did not start: %1").arg(QString::fromLocal8Bit(read_file(log)));
        return nullptr;
    }
    std::unique_ptr<XSession> session(
        new XSession(pid, QStringLiteral(":") + *number, std::move(dir)));
    session->screen_ = screen;
    if (desktop != Desktop::bare && !session->start_window_manager(desktop, why_not)) {
        return nullptr;
    }
    return session;
}

std::unique_ptr<XSession> XSession::start_gnome(std::unique_ptr<QTemporaryDir> dir, QSize screen,
                                                QString* why_not) {
    // Mutter names its XWayland's display and that display's key only to the
    // program it starts, which writes them to a file and waits. Mutter takes
    // display numbers whose lock files are free, as Xvfb -displayfd does, so
    // sessions started side by side never share one; none is assumed here.
    const QString runtime = make_runtime_folder(*dir);
    const QString found = dir->filePath(QStringLiteral("xwayland"));
    const QString log = dir->filePath(QStringLiteral("gnome.log"));
    const pid_t pid = spawn_group(
        {QStringLiteral("dbus-run-session"),
         QStringLiteral("--"),
         QStringLiteral("env"),
         QStringLiteral("-u"),
         QStringLiteral("DISPLAY"),
         QStringLiteral("-u"),
         QStringLiteral("WAYLAND_DISPLAY"),
         QStringLiteral("XDG_RUNTIME_DIR=") + runtime,
         QStringLiteral("XDG_CONFIG_HOME=") + dir->filePath(QStringLiteral("window-manager")),
         QStringLiteral("NO_AT_BRIDGE=1"),
         QStringLiteral("mutter"),
         QStringLiteral("--headless"),
         QStringLiteral("--wayland"),
         QStringLiteral("--virtual-monitor"),
         QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()),
         QStringLiteral("--"),
         QStringLiteral("sh"),
         QStringLiteral("-c"),
         QStringLiteral("printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > \"$1.new\" && "
                        "mv \"$1.new\" \"$1\" && exec sleep infinity"),
         QStringLiteral("sh"),
         found},
        std::nullopt, log, why_not);
    if (pid == 0) {
        return nullptr;
    }
    QStringList names;
    poll_until(kDesktopStartMs, [&] {
        names = QString::fromLocal8Bit(read_file(found)).split(QLatin1Char('\n'));
        return names.size() >= 2 || has_ended(pid);
    });
    if (names.size() < 2 || !names[0].startsWith(QLatin1Char(':'))) {
        end_process_group(pid);
        *why_not = QStringLiteral("mutter did not start XWayland: %1")
                       .arg(QString::fromLocal8Bit(read_file(log)));
        return nullptr;
    }
    std::unique_ptr<XSession> session(new XSession(pid, names[0], std::move(dir)));
    session->xauthority_ = names[1];
    session->screen_ = screen;
    if (!session->wait_until_managed(Desktop::gnome, pid, log, why_not)) {
        return nullptr;
    }
    session->desktop_ = Desktop::gnome;
    return session;
}

bool XSession::start_window_manager(Desktop desktop, QString* why_not) {
    // Its own D-Bus session carries the settings and shortcut services a
    // window manager talks to (xfwm4 cannot run without); its own settings
    // folder keeps the user's settings out; no accessibility bridge, which
    // would start services of its own. The bus knows the display, as a
    // desktop session's does: the services it starts for the window manager
    // (KWin's shortcuts) could not open it otherwise, and kwin_x11 waited
    // for them, 3 s each start here, past 20 s under load.
    QStringList command{
        QStringLiteral("env"),
        QStringLiteral("DISPLAY=") + display_,
        QStringLiteral("dbus-run-session"),
        QStringLiteral("--"),
        QStringLiteral("env"),
        QStringLiteral("XDG_CONFIG_HOME=") + dir_->filePath(QStringLiteral("window-manager")),
        QStringLiteral("XDG_RUNTIME_DIR=") + runtime_dir_,
        QStringLiteral("NO_AT_BRIDGE=1")};
    switch (desktop) {
        case Desktop::managed:
            command << QStringLiteral("xfwm4") << QStringLiteral("--compositor=off")
                    << QStringLiteral("--sm-client-disable");
            break;
        case Desktop::kwin:
            // Without compositing, which would run through Mesa's software
            // renderer here and slows KWin's start many times over under
            // load; framing, placing and focusing are the same.
            command << QStringLiteral("QT_QPA_PLATFORM=xcb") << QStringLiteral("KWIN_COMPOSE=N")
                    << QStringLiteral("kwin_x11");
            break;
        case Desktop::mutter:
            // Mutter on X11 always composites, through Mesa's software renderer here.
            command << QStringLiteral("mutter") << QStringLiteral("--x11")
                    << QStringLiteral("--sm-disable");
            break;
        case Desktop::openbox:
            command << QStringLiteral("openbox");
            break;
        case Desktop::icewm:
        case Desktop::fluxbox: {
            // Both keep their settings under the home folder, where fluxbox
            // writes its own on its first start.
            const QString home = dir_->filePath(QStringLiteral("window-manager"));
            if (desktop == Desktop::fluxbox && !write_fluxbox_settings(home)) {
                *why_not = QStringLiteral("no settings folder for fluxbox");
                return false;
            }
            command << QStringLiteral("HOME=") + home
                    << (desktop == Desktop::icewm ? QStringLiteral("icewm")
                                                  : QStringLiteral("fluxbox"));
            break;
        }
        case Desktop::bare:
        case Desktop::gnome:  // its compositor is its X server's too: started with it
            return true;
    }
    const QString log = dir_->filePath(QStringLiteral("window-manager.log"));
    window_manager_ = spawn_group(command, std::nullopt, log, why_not);
    if (window_manager_ == 0) {
        return false;
    }
    if (!wait_until_managed(desktop, window_manager_, log, why_not)) {
        return false;
    }
    desktop_ = desktop;
    return true;
}

bool XSession::wait_until_managed(Desktop desktop, pid_t manager, const QString& log,
                                  QString* why_not) {
    // A window manager announces itself on the root window once it runs, then
    // gives a window of its own the keyboard focus: xfwm4 the one it names
    // there (the check window), the others another.
    std::optional<WindowId> check_window;
    const bool ready = poll_until(kDesktopStartMs, [this, desktop, manager, &check_window] {
        if (has_ended(manager)) {
            return true;
        }
        if (!check_window) {
            // "_NET_SUPPORTING_WM_CHECK(WINDOW): window id # 0x400122"
            const QString check =
                run(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .value_or(QString());
            const qsizetype hash = check.indexOf(QLatin1Char('#'));
            bool ok = false;
            const qulonglong id = check.mid(hash + 1).trimmed().toULongLong(&ok, 16);
            if (hash < 0 || !ok) {
                return false;
            }
            check_window = QString::number(id);
        }
        // icewm focuses its own window before its taskbar takes its strip of
        // the screen: a program started in between is centred on the whole
        // screen, and stands half the taskbar's height off the middle once
        // the strip is taken. The desktops with a taskbar are ready once the
        // area left to windows is told (KWin's, without one, never tells it).
        if ((desktop == Desktop::icewm || desktop == Desktop::fluxbox) && !work_area_told()) {
            return false;
        }
        const std::optional<WindowId> focus = focused_window();
        switch (desktop) {
            case Desktop::managed:
                return focus == check_window;
            case Desktop::gnome:
                return true;  // XWayland's focus stays unset until a window maps
            default:
                return focus.has_value();
        }
    });
    // A window manager focuses a new window with the time of the last event
    // it has seen, and the X server ignores that if it is older than the
    // window manager's own focus change at start-up: a first window mapped within milliseconds
    // of the start would go unfocused (xfwm4 did). A property change on the
    // root window gives it an event from after that change.
    if (ready && !has_ended(manager) &&
        run(QStringLiteral("xprop"),
            {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_KIRO_SESSION"),
             QStringLiteral("8s"), QStringLiteral("-set"), QStringLiteral("_KIRO_SESSION"),
             QStringLiteral("ready")})) {
        return true;
    }
    *why_not = QStringLiteral("the window manager did not start: %1")
                   .arg(QString::fromLocal8Bit(read_file(log)));
    return false;
}

XSession::XSession(pid_t server, QString display, std::unique_ptr<QTemporaryDir> dir)
    : server_(server),
      display_(std::move(display)),
      dir_(std::move(dir)),
      runtime_dir_(make_runtime_folder(*dir_)) {}

XSession::~XSession() {
    // Asked before the programs stop, whose end the window manager outlives.
    report();
    programs_.stop_all();
    if (window_manager_ != 0) {
        end_process_group(window_manager_);
    }
    end_process_group(server_);
}

QProcessEnvironment XSession::environment() const {
    QProcessEnvironment env = desktop_environment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_dir_);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (xauthority_.isEmpty()) {
        env.remove(QStringLiteral("XAUTHORITY"));
    } else {
        env.insert(QStringLiteral("XAUTHORITY"), xauthority_);
    }
    return env;
}

Program& XSession::launch(const QString& path, const QStringList& arguments) {
    return launch(path, arguments, QProcessEnvironment());
}

Program& XSession::launch(const QString& path, const QStringList& arguments,
                          const QProcessEnvironment& added) {
    return programs_.launch(path, arguments, environment(), added, dir_->path());
}

Program& Launcher::launch(const QString& path, const QStringList& arguments,
                          QProcessEnvironment env, const QProcessEnvironment& added,
                          const QString& output_dir) {
    env.insert(added);
    programs_.push_back(std::make_unique<Program>(path, arguments, env, output_dir));
    return *programs_.back();
}

std::optional<QString> XSession::xdotool(const QStringList& arguments) const {
    return run(QStringLiteral("xdotool"), arguments);
}

std::optional<QString> XSession::run(const QString& tool, const QStringList& arguments) const {
    return run_tool(tool, arguments, environment());
}

std::vector<WindowId> XSession::windows(const QString& title) const {
    const QString pattern = QStringLiteral("^%1$").arg(QRegularExpression::escape(title));
    // No match makes xdotool fail, which is an empty list here.
    const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--name"), pattern})
                              .value_or(QString());
    // Mutter 44 and later draw title bars in a client of their own
    // (mutter-x11-frames), whose frame window carries the framed window's
    // title: under a window manager only the windows it manages count.
    const std::optional<std::vector<WindowId>> clients =
        managed() ? std::optional(managed_windows()) : std::nullopt;
    std::vector<WindowId> ids;
    for (const QString& line : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const WindowId id = line.trimmed();
        if (!clients || std::find(clients->begin(), clients->end(), id) != clients->end()) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<WindowId> XSession::managed_windows() const {
    // "_NET_CLIENT_LIST(WINDOW): window id # 0xc00007, 0xe00007"; unset: "... not found."
    const QString list =
        run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")})
            .value_or(QString());
    const qsizetype hash = list.indexOf(QLatin1Char('#'));
    std::vector<WindowId> ids;
    if (hash < 0) {
        return ids;
    }
    for (const QString& hex : list.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qulonglong id = hex.trimmed().toULongLong(&ok, 16);
        if (ok) {
            ids.push_back(QString::number(id));  // as xdotool prints it
        }
    }
    return ids;
}

std::optional<WindowId> XSession::wait_for_window(const QString& title, int timeout_ms) const {
    return poll_for_first<WindowId>(timeout_ms, [&] { return windows(title); });
}

bool XSession::wait_for_no_window(const QString& title, int timeout_ms) const {
    return poll_until(timeout_ms, [&] { return windows(title).empty(); });
}

bool XSession::work_area_told() const {
    return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                         QStringLiteral("_NET_WORKAREA")})
        .value_or(QString())
        .contains(QLatin1Char('='));
}

QRect XSession::work_area() const {
    const QRect screen({}, screen_);
    // "_NET_WORKAREA = 0, 0, 1024, 742, ..." with one area for each desktop
    const QString shown =
        run(QStringLiteral("xprop"),
            {QStringLiteral("-root"), QStringLiteral("-notype"), QStringLiteral("_NET_WORKAREA")})
            .value_or(QString());
    const QStringList values = shown.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (!shown.contains(QLatin1Char('=')) || values.size() < 4) {
        return screen;
    }
    const QRect area(values[0].trimmed().toInt(), values[1].trimmed().toInt(),
                     values[2].trimmed().toInt(), values[3].trimmed().toInt());
    return area.isEmpty() ? screen : area.intersected(screen);
}

QRect XSession::geometry(const WindowId& window) const {
    // xwininfo, as xdotool counts a window manager's frame in twice.
    const std::optional<QString> info =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    if (!info) {
        return {};
    }
    int x = 0, y = 0, width = 0, height = 0;
    for (const QString& line : info->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString name = line.section(QLatin1Char(':'), 0, 0).trimmed();
        const int value = line.section(QLatin1Char(':'), 1).trimmed().toInt();
        if (name == QLatin1String("Absolute upper-left X")) {
            x = value;
        } else if (name == QLatin1String("Absolute upper-left Y")) {
            y = value;
        } else if (name == QLatin1String("Width")) {
            width = value;
        } else if (name == QLatin1String("Height")) {
            height = value;
        }
    }
    return {x, y, width, height};
}

bool XSession::focus(const WindowId& window) const {
    const QString how =
        managed() ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus");
    return xdotool({how, QStringLiteral("--sync"), window}).has_value();
}

bool XSession::wait_until_taken(const WindowId& window) const {
    if (!managed()) {
        return focus(window);
    }
    return poll_until(kDesktopStartMs, [&] { return frame_extents(window).has_value(); }) &&
           wait_for_focus(window) && wait_for_window_manager(window);
}

std::string XSession::report() const {
    const bool gnome = desktop_ == Desktop::gnome;
    const pid_t manager = gnome ? server_ : window_manager_;
    if (manager == 0) {
        return {};
    }
    const QByteArray log = read_file(
        dir_->filePath(gnome ? QStringLiteral("gnome.log") : QStringLiteral("window-manager.log")));
    // GTK's and mutter's words for the X error that ends a program without a
    // handler of its own ("received", "Received").
    const bool x_error = log.toLower().contains("received an x window system error");
    if (!x_error && !has_ended(manager)) {
        return {};
    }
    note_desktop_failure();
    return std::string("the desktop's window manager ") +
           (x_error ? "had an X error" : "has exited") +
           ", not KIRO: the failure below is the desktop's; the end of its log:\n" +
           log.right(1500).toStdString() + "\n";
}

std::optional<WindowId> XSession::focused_window() const {
    const std::optional<QString> found = xdotool({QStringLiteral("getwindowfocus")});
    return found ? std::optional(found->trimmed()) : std::nullopt;
}

bool XSession::wait_for_focus(const WindowId& window, int timeout_ms) const {
    return poll_until(timeout_ms, [&] { return focused_window() == window; });
}

std::optional<QString> XSession::property(const WindowId& window, const QString& name) const {
    const std::optional<QString> shown = run(
        QStringLiteral("xprop"), {QStringLiteral("-notype"), QStringLiteral("-id"), window, name});
    // "NAME = value", "NAME:" with the value on indented lines below, or
    // "NAME:  not found." where unset
    if (!shown || shown->contains(QLatin1String("not found."))) {
        return std::nullopt;
    }
    const qsizetype equals = shown->indexOf(QLatin1String(" = "));
    const qsizetype colon = shown->indexOf(QLatin1Char(':'));
    if (equals >= 0 && (colon < 0 || equals < colon)) {
        return shown->mid(equals + 3).trimmed();
    }
    return colon >= 0 ? std::optional(shown->mid(colon + 1).trimmed()) : std::nullopt;
}

std::optional<QMargins> XSession::frame_extents(const WindowId& window) const {
    const std::optional<QString> value = property(window, QStringLiteral("_NET_FRAME_EXTENTS"));
    if (!value) {
        return std::nullopt;
    }
    const QStringList sides = value->split(QLatin1Char(','));
    if (sides.size() != 4) {
        return std::nullopt;
    }
    return QMargins(sides[0].trimmed().toInt(), sides[2].trimmed().toInt(),
                    sides[1].trimmed().toInt(), sides[3].trimmed().toInt());
}

bool XSession::ask_to_close(const WindowId& window) const {
    if (!managed()) {
        return send_delete_window(display_, window);
    }
    return run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window})
        .has_value();
}

bool XSession::ask_for_state(const WindowId& window, const QString& change) const {
    return run(QStringLiteral("wmctrl"),
               {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"), change})
        .has_value();
}

bool XSession::wait_for_window_manager(const WindowId& window) const {
    // A window manager handles the requests in the order they come; that it
    // has handled a last one, to keep the window above the others, shows in
    // the window's state. Taken back after.
    const auto above = [&] {
        return property(window, QStringLiteral("_NET_WM_STATE"))
            .value_or(QString())
            .contains(QLatin1String("_NET_WM_STATE_ABOVE"));
    };
    // fluxbox drops the request while the window is full screen: it is
    // asked again now and then, each time after the others.
    int polls = 0;
    bool asked = true;
    const bool raised = poll_until(5000, [&] {
        if (polls++ % 10 == 0) {
            asked = asked && ask_for_state(window, QStringLiteral("add,above"));
        }
        return !asked || above();
    });
    return asked && raised && ask_for_state(window, QStringLiteral("remove,above")) &&
           poll_until(5000, [&] { return !above(); });
}

bool XSession::key(const QString& keys) const {
    // XTest by keycode: xdotool's --clearmodifiers adds Alt to F2 with newer
    // keyboard data, and its --window leaves a key held when the press moves
    // the focus away.
    return run(QStringLiteral(KIRO_X_PYTHON),
               QStringList{QStringLiteral(KIRO_X_KEYS), QStringLiteral("press")} +
                   keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        .has_value();
}

bool XSession::click_on_screen(QPoint position) const {
    return xdotool({QStringLiteral("mousemove"), QString::number(position.x()),
                    QString::number(position.y()), QStringLiteral("click"), QStringLiteral("1")})
        .has_value();
}

bool XSession::click(const WindowId& window, QPoint position) const {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                    QString::number(position.x()), QString::number(position.y()),
                    QStringLiteral("click"), QStringLiteral("1")})
        .has_value();
}

QImage XSession::screenshot() const {
    return grab({});
}

QImage XSession::screenshot(const WindowId& window) const {
    if (!shows_screen()) {
        return grab({window});  // the window's own contents
    }
    const QRect rect = geometry(window);
    if (rect.isEmpty()) {
        return {};
    }
    return screenshot().copy(rect);
}

QImage XSession::grab(const QStringList& window) const {
    const QString path = dir_->filePath(QStringLiteral("screen.png"));
    QFile::remove(path);
    QProcess grab;
    grab.setProcessEnvironment(environment());
    grab.setStandardInputFile(QProcess::nullDevice());
    grab.start(QStringLiteral(KIRO_X_GRAB), QStringList{path} + window);
    if (!grab.waitForFinished(10000) || grab.exitCode() != 0) {
        grab.kill();
        grab.waitForFinished(1000);
        return {};
    }
    return QImage(path);
}

bool near(QColor seen, QColor wanted, int tolerance) {
    return qAbs(seen.red() - wanted.red()) <= tolerance &&
           qAbs(seen.green() - wanted.green()) <= tolerance &&
           qAbs(seen.blue() - wanted.blue()) <= tolerance;
}

int count_near(const QImage& image, QRect rect, QColor wanted, int tolerance) {
    int count = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += near(image.pixelColor(x, y), wanted, tolerance) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace kiro::e2e

#include "tests/e2e/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>

#include "tests/e2e/processes.h"

namespace kiro::e2e {

namespace {

constexpr int kServerStartMs = 10000;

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
    if (desktop == Desktop::managed && !session->start_window_manager(why_not)) {
        return nullptr;
    }
    return session;
}

bool XSession::start_window_manager(QString* why_not) {
    // Its own D-Bus session carries the settings service xfwm4 cannot run
    // without; its own settings folder keeps the user's settings out; no
    // accessibility bridge, which would start services of its own.
    const QString log = dir_->filePath(QStringLiteral("window-manager.log"));
    window_manager_ = spawn_group(
        {QStringLiteral("dbus-run-session"), QStringLiteral("--"), QStringLiteral("env"),
         QStringLiteral("DISPLAY=") + display_,
         QStringLiteral("XDG_CONFIG_HOME=") + dir_->filePath(QStringLiteral("window-manager")),
         QStringLiteral("NO_AT_BRIDGE=1"), QStringLiteral("xfwm4"),
         QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")},
        std::nullopt, log, why_not);
    if (window_manager_ == 0) {
        return false;
    }
    // A window manager announces itself on the root window once it runs, then
    // gives its own window there (the check window) the keyboard focus.
    std::optional<WindowId> check_window;
    const bool ready = poll_until(kServerStartMs, [this, &check_window] {
        if (has_ended(window_manager_)) {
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
        return focused_window() == check_window;
    });
    // xfwm4 focuses a new window with the time of the last event it has
    // seen, and the X server ignores that if it is older than xfwm4's own
    // focus change at start-up: a first window mapped within milliseconds
    // of the start would go unfocused. A property change on the root
    // window gives xfwm4 an event from after that change.
    if (ready && !has_ended(window_manager_) &&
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
    programs_.clear();  // stops them while their display is still there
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
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}

Program& XSession::launch(const QString& path, const QStringList& arguments) {
    programs_.push_back(std::make_unique<Program>(path, arguments, environment(), dir_->path()));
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
    std::vector<WindowId> ids;
    for (const QString& line : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        ids.push_back(line.trimmed());
    }
    return ids;
}

std::optional<WindowId> XSession::wait_for_window(const QString& title, int timeout_ms) const {
    return poll_for_first<WindowId>(timeout_ms, [&] { return windows(title); });
}

bool XSession::wait_for_no_window(const QString& title, int timeout_ms) const {
    return poll_until(timeout_ms, [&] { return windows(title).empty(); });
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
    return run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window})
        .has_value();
}

bool XSession::ask_for_state(const WindowId& window, const QString& change) const {
    return run(QStringLiteral("wmctrl"),
               {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"), change})
        .has_value();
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
    const QString path = dir_->filePath(QStringLiteral("screen.png"));
    QFile::remove(path);
    QProcess grab;
    grab.setProcessEnvironment(environment());
    grab.setStandardInputFile(QProcess::nullDevice());
    grab.start(QStringLiteral(KIRO_X_GRAB), {path});
    if (!grab.waitForFinished(10000) || grab.exitCode() != 0) {
        grab.kill();
        grab.waitForFinished(1000);
        return {};
    }
    return QImage(path);
}

QImage XSession::screenshot(const WindowId& window) const {
    const QRect rect = geometry(window);
    if (rect.isEmpty()) {
        return {};
    }
    return screenshot().copy(rect);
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

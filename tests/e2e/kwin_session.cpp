// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/kwin_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <utility>

#include "tests/e2e/processes.h"

namespace kiro::e2e {

namespace {

// Both waits at start use this bound, in milliseconds: the one for KWin's socket and XWayland,
// then the one for the probe's first line.
constexpr int kStartMs = 20000;  // KWin starts its XWayland and a few services
// A bare name, which Wayland looks up in XDG_RUNTIME_DIR. KWin gets it as --socket and programs
// get it as WAYLAND_DISPLAY, so both sides must be given the same runtime folder to meet.
const QString kSocket = QStringLiteral("kiro-kwin");

}  // namespace

// The compositor has to come first, as the probe connects to it. When either step fails, the
// half-built session is destroyed on return, and its destructor ends whatever did start. `why_not`
// is written through unchecked, so it must not be null.
std::unique_ptr<KWinSession> KWinSession::start(QString* why_not) {
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) {
        *why_not = QStringLiteral("no temporary folder");
        return nullptr;
    }
    // The constructor is private, out of std::make_unique's reach, hence the plain new.
    std::unique_ptr<KWinSession> session(new KWinSession(std::move(dir)));
    if (!session->start_compositor(why_not) || !session->start_probe(why_not)) {
        return nullptr;
    }
    return session;
}

// The runtime folder is made from `dir_`, since the parameter has been moved from by then. This
// relies on the header declaring `dir_` before `runtime_dir_`.
KWinSession::KWinSession(std::unique_ptr<QTemporaryDir> dir)
    : dir_(std::move(dir)), runtime_dir_(make_runtime_folder(*dir_)) {}

// Clients go before the server: the programs, then the probe, then KWin. The temporary folder,
// with the socket and the log in it, outlasts them all, as `dir_` is the first member declared and
// so the last destroyed.
KWinSession::~KWinSession() {
    programs_.clear();  // stops them while the compositor is still there
    if (probe_.state() != QProcess::NotRunning) {
        // This gives the probe an end of file on its input, and two seconds to leave by itself
        // before it is killed.
        probe_.closeWriteChannel();
        if (!probe_.waitForFinished(2000)) {
            probe_.kill();
            probe_.waitForFinished(1000);
        }
    }
    if (compositor_ != 0) {
        end_process_group(compositor_);
    }
}

// Runs KWin under a D-Bus session of its own, with its settings, data and cache in the temporary
// folder, then waits for its socket and for the display its XWayland got. `x_display_` and
// `x_authority_` are set only on success.
bool KWinSession::start_compositor(QString* why_not) {
    const QString installed = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
    if (installed.isEmpty()) {
        *why_not = QStringLiteral("kwin_wayland is not installed");
        return false;
    }
    // A copy of its own: the installed one carries a file capability (to
    // raise its limits), which a sandbox without that capability refuses to
    // run. A copy has none.
    const QString kwin = dir_->filePath(QStringLiteral("kwin_wayland"));
    if (!QFile::copy(installed, kwin)) {
        *why_not = QStringLiteral("cannot copy kwin_wayland");
        return false;
    }
    const QString d = dir_->path();
    // KWin names its XWayland's display only to the programs it starts: the
    // one it starts here writes it down, with the display's key, and ends
    // (KWin runs on without it).
    const QString found = d + QStringLiteral("/xwayland");
    QFile child(d + QStringLiteral("/xwayland.sh"));
    // The script writes beside its target and renames the result into place, so the polling below
    // sees either no file or both lines, never half of them.
    if (!child.open(QIODevice::WriteOnly) ||
        child.write("#!/bin/sh\n"
                    "printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > \"$1.new\" &&\n"
                    "    mv \"$1.new\" \"$1\"\n") < 0 ||
        !child.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner)) {
        *why_not = QStringLiteral("cannot write the XWayland probe");
        return false;
    }
    // QFile buffers what is written: without the close, KWin could run a script whose text is not
    // on disk yet.
    child.close();
    // The window list and the fake input are KWin's restricted interfaces,
    // which it offers to a client it does not know (the probe) only without
    // its permission checks.
    const QStringList command{
        QStringLiteral("dbus-run-session"), QStringLiteral("--"), QStringLiteral("env"),
        QStringLiteral("-u"), QStringLiteral("DISPLAY"), QStringLiteral("-u"),
        QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("XDG_RUNTIME_DIR=") + runtime_dir_,
        QStringLiteral("XDG_CONFIG_HOME=") + d + QStringLiteral("/config"),
        QStringLiteral("XDG_DATA_HOME=") + d + QStringLiteral("/data"),
        QStringLiteral("XDG_CACHE_HOME=") + d + QStringLiteral("/cache"),
        QStringLiteral("NO_AT_BRIDGE=1"), QStringLiteral("KWIN_WAYLAND_NO_PERMISSION_CHECKS=1"),
        kwin, QStringLiteral("--virtual"), QStringLiteral("--xwayland"), QStringLiteral("--socket"),
        kSocket, QStringLiteral("--width"), QStringLiteral("1024"), QStringLiteral("--height"),
        QStringLiteral("768"),
        // An application to start, with its arguments.
        child.fileName() + QLatin1Char(' ') + found};
    const QString log = dir_->filePath(QStringLiteral("kwin.log"));
    // The process started is dbus-run-session, with KWin below it, which is why the destructor
    // ends a process group and not one process.
    compositor_ = spawn_group(command, std::nullopt, log, why_not);
    if (compositor_ == 0) {
        return false;
    }
    const QString socket = runtime_dir_ + QLatin1Char('/') + kSocket;
    QStringList names;
    // The file ":1\n/tmp/key\n" splits into ":1", "/tmp/key" and "", while an empty text gives a
    // single part. An early end also stops the wait, to save the full 20 seconds, so `ready` alone
    // does not mean success.
    const bool ready = poll_until(kStartMs, [&] {
        names = QString::fromLocal8Bit(read_file(found)).split(QLatin1Char('\n'));
        return (QFile::exists(socket) && names.size() >= 2) || has_ended(compositor_);
    });
    // The order matters: `names` is indexed only after the first two checks, when it has at least
    // two entries. If KWin passed on an empty DISPLAY, the first line is empty and fails the last
    // check.
    if (!ready || has_ended(compositor_) || !names[0].startsWith(QLatin1Char(':'))) {
        *why_not = QStringLiteral("KWin did not start with its XWayland: %1").arg(report());
        return false;
    }
    x_display_ = names[0];
    x_authority_ = names[1];
    return true;
}

bool KWinSession::start_probe(QString* why_not) {
    probe_.setProcessEnvironment(environment());
    // Errors go to the test's own standard error, so that standard output carries nothing but the
    // probe's answers.
    probe_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe_.start(QStringLiteral(KIRO_WAYLAND_PYTHON), {QStringLiteral(KIRO_KWIN_PROBE)});
    // KWin offers its globals once it runs; until then the probe finds none.
    QByteArray line;
    QDeadlineTimer deadline(kStartMs);
    // Bytes may arrive without a whole line, so each wake-up checks for a line again; a probe that
    // ends early stops the loop too.
    while (!probe_.canReadLine() && !deadline.hasExpired() &&
           probe_.state() != QProcess::NotRunning) {
        probe_.waitForReadyRead(int(deadline.remainingTime()));
    }
    line = probe_.readLine().trimmed();
    if (line != "ready") {
        *why_not = QStringLiteral("the probe cannot drive KWin: %1; %2")
                       .arg(QString::fromLocal8Bit(line), report());
        return false;
    }
    return true;
}

// Only the last 1500 bytes of the log are kept, to fit in a failure message.
QString KWinSession::report() const {
    const QString tail =
        QString::fromLocal8Bit(read_file(dir_->filePath(QStringLiteral("kwin.log"))).right(1500));
    return (compositor_ != 0 && has_ended(compositor_)
                ? QStringLiteral("KWin has ended; its log ends: ")
                : QStringLiteral("KWin runs; its log ends: ")) +
           tail;
}

// WAYLAND_DISPLAY is set in both cases, so QT_QPA_PLATFORM makes the choice. XAUTHORITY is removed
// first, so that one from the surrounding desktop cannot slip through when KWin's XWayland has no
// key.
QProcessEnvironment KWinSession::environment(bool through_xwayland) const {
    QProcessEnvironment env = desktop_environment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_dir_);
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    env.remove(QStringLiteral("XAUTHORITY"));
    if (through_xwayland) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), x_display_);
        if (!x_authority_.isEmpty()) {
            env.insert(QStringLiteral("XAUTHORITY"), x_authority_);
        }
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.remove(QStringLiteral("DISPLAY"));
    }
    return env;
}

// The session owns the program. The reference stays good across later launches, because the vector
// holds pointers and only those move when it grows.
Program& KWinSession::launch(const QString& path, bool through_xwayland) {
    programs_.push_back(std::make_unique<Program>(path, QStringList(),
                                                  environment(through_xwayland), dir_->path()));
    return *programs_.back();
}

std::optional<QStringList> KWinSession::ask(const QString& command, int timeout_ms) {
    // This only queues the command; the wait for an answer below also sends it.
    probe_.write(command.toUtf8() + '\n');
    QStringList lines;
    QDeadlineTimer deadline(timeout_ms);
    while (!deadline.hasExpired() && probe_.state() != QProcess::NotRunning) {
        if (!probe_.canReadLine()) {
            probe_.waitForReadyRead(int(deadline.remainingTime()));
            continue;
        }
        // Takes off the line feed alone: trimming would also eat spaces that end a window's title.
        const QString line = QString::fromUtf8(probe_.readLine()).chopped(1);
        if (line == QLatin1String("ok")) {
            return lines;
        }
        if (!line.startsWith(QLatin1String("window "))) {
            return std::nullopt;  // "unknown key", "unknown command"
        }
        lines << line;
    }
    // Time ran out, or the probe ended.
    return std::nullopt;
}

// "window 1001 10 20 640 480 KIRO" becomes the title "KIRO", a frame of 640 x 480 at (10, 20) and
// the state 0x1001, which is active and off the taskbar. Positions may be negative, and the title
// comes last so that it can hold spaces. A failed request reads as an empty list.
std::vector<KWinSession::View> KWinSession::views() {
    // "window STATE X Y W H TITLE", the state in hexadecimal
    static const QRegularExpression shown(
        QStringLiteral("^window ([0-9a-f]+) (-?\\d+) (-?\\d+) (\\d+) (\\d+) (.*)$"));
    std::vector<View> found;
    for (const QString& line : ask(QStringLiteral("windows")).value_or(QStringList())) {
        const QRegularExpressionMatch m = shown.match(line);
        if (m.hasMatch()) {
            found.push_back({m.captured(6),
                             QRect(m.captured(2).toInt(), m.captured(3).toInt(),
                                   m.captured(4).toInt(), m.captured(5).toInt()),
                             m.captured(1).toUInt(nullptr, 16)});
        }
    }
    return found;
}

std::optional<KWinSession::View> KWinSession::wait_for_window(const QString& title,
                                                              int timeout_ms) {
    std::optional<View> found;
    poll_until(timeout_ms, [&] {
        for (const View& view : views()) {
            // Shown once KWin knows where it stands.
            if (view.title == title && !view.frame.isEmpty()) {
                // Among several windows of one title, the last listed wins.
                found = view;
            }
        }
        return found.has_value();
    });
    return found;
}

// Unlike wait_for_window, this counts a window whose frame is still empty, so one that is just
// opening is not taken for gone.
bool KWinSession::wait_for_no_window(const QString& title, int timeout_ms) {
    return poll_until(timeout_ms, [&] {
        for (const View& view : views()) {
            if (view.title == title) {
                return false;
            }
        }
        return true;
    });
}

bool KWinSession::wait_for_active(const QString& title, int timeout_ms) {
    // The frame seen by the previous look, or nothing if the window was not active then. A window
    // that moves or loses its activity between looks starts the count afresh.
    std::optional<QRect> last;
    return poll_until(timeout_ms, [&] {
        std::optional<QRect> now;
        for (const View& view : views()) {
            if (view.title == title && view.active()) {
                now = view.frame;
            }
        }
        // Two looks that both find nothing are equal as well, hence the test of `now` first.
        if (now && now == last) {
            return true;
        }
        last = now;
        QThread::msleep(200);
        return false;
    });
}

// True means that the probe answered "ok", not that the window has reacted: callers wait for the
// effect themselves.
bool KWinSession::key(const QString& keys) {
    return ask(QStringLiteral("key ") + keys).has_value();
}

bool KWinSession::click(QPoint position) {
    return ask(QStringLiteral("click %1 %2").arg(position.x()).arg(position.y())).has_value();
}

// The title ends the command line, so its spaces need no quoting. The windows may still be open on
// return; wait_for_no_window tells when they are gone.
bool KWinSession::ask_to_close(const QString& title) {
    return ask(QStringLiteral("close ") + title).has_value();
}

}  // namespace kiro::e2e

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/wayland_session.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <utility>

#include "tests/e2e/processes.h"

namespace kiro::e2e {

namespace {

// Runs a private headless sway and drives it through command line tools: swaymsg for the layout,
// wtype for keys, grim for pictures, and one long-lived helper process for clicks. Starting goes
// in a fixed order: folders, compositor, then pointer, because the environment handed to clients
// contains the socket found while the compositor starts. The layout tree is asked for afresh on
// each query, so waiting for a window means polling it. Positions and sizes are in layout units,
// while pictures come in screen pixels. The destructor takes things down in reverse: programs,
// pointer, compositor, folder.
constexpr int kStartMs = 10000;
const QSize kScreen(1024, 768);

// A missing key gives 0, so a node without a title bar rectangle counts as having one of height 0.
int number(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toInt();
}

// The views titled `title` in a sway layout tree.
void find_views(const QJsonObject& node, const QString& title,
                std::vector<WaylandSession::View>& found) {
    // The pid picks out application windows from the outputs, workspaces and containers of the
    // same tree. The title must match exactly.
    if (node.contains(QLatin1String("pid")) && node.value(QLatin1String("visible")).toBool() &&
        node.value(QLatin1String("name")).toString() == title) {
        const QJsonObject outer = node.value(QLatin1String("rect")).toObject();
        const QJsonObject inner = node.value(QLatin1String("window_rect")).toObject();
        const QJsonObject title_bar = node.value(QLatin1String("deco_rect")).toObject();
        // window_rect is relative to rect. An outer rectangle at (100, 50) with an inner one at
        // (2, 2), 400 by 200, gives content at (102, 52); an outer width of 404 then differs from
        // 400, and the view counts as framed.
        const QRect content(number(outer, "x") + number(inner, "x"),
                            number(outer, "y") + number(inner, "y"), number(inner, "width"),
                            number(inner, "height"));
        const bool framed = number(title_bar, "height") > 0 ||
                            number(outer, "width") != content.width() ||
                            number(outer, "height") != content.height();
        found.push_back({content, framed, number(node, "fullscreen_mode") != 0});
    }
    // Tiled and floating children are kept in separate lists, and both must be walked at every
    // level. A missing list reads as empty and ends the recursion.
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray()) {
            find_views(child.toObject(), title, found);
        }
    }
}

// The output settings of a screen of the tests' size at `scale`, up to its
// position: where none is given, sway moves the screens when one is added.
QString output_mode(double scale) {
    // The mode grows with the scale so that the layout size stays the same: at scale 2 it is
    // 2048x1536, which still lays out as 1024 by 768. Callers must append the two coordinates.
    const QSize pixels = kScreen * scale;
    return QStringLiteral("resolution %1x%2 scale %3 position")
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(scale);
}

}  // namespace

std::unique_ptr<WaylandSession> WaylandSession::start(QString* why_not, double scale) {
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) {
        *why_not = QStringLiteral("no temporary folder");
        return nullptr;
    }
    // mkdtemp writes the final name over the X characters in place, and the folder is open to its
    // owner only. It is kept apart from the other temporary folder because it may be handed over
    // to another user.
    QByteArray compositor_dir = QDir::tempPath().toLocal8Bit() + "/kiro-sway-XXXXXX";
    if (::mkdtemp(compositor_dir.data()) == nullptr) {
        *why_not = QStringLiteral("no folder for the compositor");
        return nullptr;
    }
    // The session owns both folders from here on, so a failure in either step below cleans up
    // through the destructor, which copes with a session only partly started.
    std::unique_ptr<WaylandSession> session(
        new WaylandSession(std::move(dir), QString::fromLocal8Bit(compositor_dir)));
    if (!session->start_compositor(scale, why_not) || !session->start_pointer(why_not)) {
        return nullptr;
    }
    return session;
}

// runtime_dir_ is made from dir_, so dir_ must stay declared before it in the class: members are
// initialised in declaration order, whatever the order written here.
WaylandSession::WaylandSession(std::unique_ptr<QTemporaryDir> dir, QString compositor_dir)
    : dir_(std::move(dir)),
      runtime_dir_(make_runtime_folder(*dir_)),
      compositor_dir_(std::move(compositor_dir)) {}

WaylandSession::~WaylandSession() {
    programs_.stop_all();  // while the compositor is still there
    if (pointer_.state() != QProcess::NotRunning) {
        // The end of its input is the helper's signal to finish; it is killed if it has not done
        // so within two seconds.
        pointer_.closeWriteChannel();
        if (!pointer_.waitForFinished(2000)) {
            pointer_.kill();
            pointer_.waitForFinished(1000);
        }
    }
    if (compositor_ != 0) {
        end_process_group(compositor_);
    }
    // Removed last, since the running compositor has its sockets and configuration in it.
    QDir(compositor_dir_).removeRecursively();
}

bool WaylandSession::start_compositor(double scale, QString* why_not) {
    // One output the size of the X tests' screen; no X server; focus by
    // click, as on a stacking desktop.
    QFile config(compositor_dir_ + QStringLiteral("/config"));
    // The first screen is pinned at 0 0, which first_screen() relies on.
    const QByteArray settings =
        "xwayland disable\n"
        "focus_follows_mouse no\n"
        "output " +
        first_screen_name().toLatin1() + " " + output_mode(scale).toLatin1() + " 0 0\n";
    if (!config.open(QIODevice::WriteOnly) || config.write(settings) < 0) {
        *why_not = QStringLiteral("cannot write the compositor's configuration");
        return false;
    }
    // Closing flushes the settings to disk before sway is started to read them.
    config.close();

    // sway refuses to run as root; there it runs as nobody, and clients
    // started as root still reach its sockets.
    QStringList command;
    // The command is built from the outside in: an optional mount wrapper, then the change of
    // user, then sway itself.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr || ::chown(compositor_dir_.toLocal8Bit().constData(), nobody->pw_uid,
                                         nobody->pw_gid) != 0) {
            *why_not = QStringLiteral("no user for the compositor");
            return false;
        }
        // Its buffers are POSIX shared memory in /dev/shm. Where nobody may
        // not write there (a chroot with /dev bound but not /dev/shm), it
        // gets a private one in a mount namespace of its own. The mount
        // holding /dev/shm is made private first, or the new one would show
        // outside too; "/" is left alone, as in a chroot it is no mount.
        struct stat shm {};
        if (::stat("/dev/shm", &shm) != 0 || (shm.st_mode & S_IWOTH) == 0) {
            // The closing "sh" becomes the script's $0, and the words appended below become "$@",
            // which exec runs once the mount is in place. Mounting needs root, so setpriv has to
            // come after this wrapper and not before it.
            command = {
                QStringLiteral("unshare"),
                QStringLiteral("--mount"),
                QStringLiteral("--propagation=unchanged"),
                QStringLiteral("sh"),
                QStringLiteral("-c"),
                QStringLiteral("mount --make-private \"$(findmnt -n -o TARGET -T /dev/shm)\" && "
                               "mount -t tmpfs -o mode=1777,size=64m kiro-shm /dev/shm && "
                               "exec \"$@\""),
                QStringLiteral("sh")};
        }
        command +=
            {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
             QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups")};
    } else if (::access("/dev/shm", W_OK) != 0) {
        *why_not = QStringLiteral("the compositor needs to write in /dev/shm, and cannot");
        return false;
    }
    command += {QStringLiteral("sway"), QStringLiteral("-c"), config.fileName()};

    const QString d = compositor_dir_;
    // This list takes only PATH from the caller, so the desktop's own display variables are not in
    // it. The WLR variables ask for one headless output, no input devices and drawing in software.
    const QStringList variables = {
        QStringLiteral("PATH=") + qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")),
        QStringLiteral("HOME=") + d,
        QStringLiteral("XDG_RUNTIME_DIR=") + d,
        QStringLiteral("SWAYSOCK=") + d + QStringLiteral("/ipc.sock"),
        QStringLiteral("WLR_BACKENDS=headless"),
        QStringLiteral("WLR_HEADLESS_OUTPUTS=1"),
        QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1"),
        QStringLiteral("WLR_RENDERER=pixman"),
    };
    const QString log = dir_->filePath(QStringLiteral("compositor.log"));
    compositor_ = spawn_group(command, variables, log, why_not);
    if (compositor_ == 0) {
        return false;
    }

    // Ready once its Wayland socket is there and it answers on its own one.
    const bool ready = poll_until(kStartMs, [&] {
        // QDir::System is needed for sockets to be listed. The name is looked up because sway
        // chooses it itself, and swaymsg is not run until a socket has been found.
        const QStringList sockets = QDir(d).entryList({QStringLiteral("wayland-*")}, QDir::System);
        for (const QString& name : sockets) {
            if (!name.endsWith(QLatin1String(".lock"))) {
                socket_ = d + QLatin1Char('/') + name;
            }
        }
        return (!socket_.isEmpty() && run(QStringLiteral("swaymsg"),
                                          {QStringLiteral("-t"), QStringLiteral("get_version")})) ||
               has_ended(compositor_);
    });
    // The poll also succeeds when the compositor has died, so that a failed start is reported at
    // once and not after the full timeout; this second look tells the two apart.
    if (!ready || has_ended(compositor_)) {
        *why_not = QStringLiteral("the compositor did not start: %1").arg(report());
        return false;
    }
    // A compositor that cannot draw still answers; only a screenshot tells.
    if (screenshot(first_screen()).size() != kScreen * scale) {
        *why_not = QStringLiteral("the compositor shows nothing: %1").arg(report());
        return false;
    }
    return true;
}

// Only the last 1500 bytes of the log are quoted, to keep failure messages readable.
QString WaylandSession::report() const {
    const QString tail = QString::fromLocal8Bit(
        read_file(dir_->filePath(QStringLiteral("compositor.log"))).right(1500));
    return (compositor_ != 0 && has_ended(compositor_)
                ? QStringLiteral("the compositor has ended; its log ends: ")
                : QStringLiteral("the compositor runs; its log ends: ")) +
           tail;
}

bool WaylandSession::start_pointer(QString* why_not) {
    // One pointer for the whole session: clients bind to a pointer when it
    // appears, so one made per click would lose the click.
    pointer_.setProcessEnvironment(environment());
    // Errors go to the test's own error stream, so standard output carries nothing but the replies
    // that pointer_reply reads.
    pointer_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pointer_.start(QStringLiteral(KIRO_WAYLAND_PYTHON),
                   {QStringLiteral(KIRO_WL_POINTER), QString::number(kScreen.width()),
                    QString::number(kScreen.height())});
    // The helper must say it is ready before any click is sent. A timeout or an early end gives
    // some other line, often an empty one, which then appears in the reason.
    const QByteArray line = pointer_reply(kStartMs);
    if (line != "ready") {
        *why_not = QStringLiteral("no virtual pointer: %1").arg(QString::fromLocal8Bit(line));
        return false;
    }
    return true;
}

// Valid only once start_compositor has found socket_. That is an absolute path, so clients can
// reach the compositor although their XDG_RUNTIME_DIR is a different folder. The X variables are
// removed so that no client turns to an X server.
QProcessEnvironment WaylandSession::environment() const {
    QProcessEnvironment env = desktop_environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_dir_);
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("SWAYSOCK"), compositor_dir_ + QStringLiteral("/ipc.sock"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}

Program& WaylandSession::launch(const QString& path, const QStringList& arguments,
                                const QProcessEnvironment& added) {
    return programs_.launch(path, arguments, environment(), added, dir_->path());
}

// Callers here take an empty result as the tool's failure, and a present one, even without text,
// as success.
std::optional<QString> WaylandSession::run(const QString& tool,
                                           const QStringList& arguments) const {
    return run_tool(tool, arguments, environment());
}

// An empty list means either that no visible window has this title or that swaymsg gave no tree.
std::vector<WaylandSession::View> WaylandSession::views(const QString& title) const {
    std::vector<View> found;
    const std::optional<QString> tree =
        run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (tree) {
        find_views(QJsonDocument::fromJson(tree->toUtf8()).object(), title, found);
    }
    return found;
}

std::vector<QRect> WaylandSession::windows(const QString& title) const {
    std::vector<QRect> found;
    for (const View& view : views(title)) {
        found.push_back(view.content);
    }
    return found;
}

bool WaylandSession::ask_full_screen(const QString& title) const {
    // The title is escaped and anchored, because sway reads criteria as regular expressions: KIRO
    // becomes ^KIRO$ and does not match a longer title. Success says that sway took the command;
    // views() shows what became of the window.
    const QString criteria =
        QStringLiteral("[title=\"^%1$\"] fullscreen enable").arg(QRegularExpression::escape(title));
    return run(QStringLiteral("swaymsg"), {criteria}).has_value();
}

// The configuration and the tests both use this name, so it must be the one wlroots gives its
// first headless output.
QString WaylandSession::first_screen_name() {
    return QStringLiteral("HEADLESS-1");
}

// In layout units, and so the same at every scale.
QRect WaylandSession::first_screen() {
    return QRect(QPoint(0, 0), kScreen);
}

std::optional<QString> WaylandSession::add_screen(double scale) {
    const auto outputs = [this] {
        QStringList names;
        const std::optional<QString> listed =
            run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_outputs")});
        for (const QJsonValue output :
             QJsonDocument::fromJson(listed.value_or(QString()).toUtf8()).array()) {
            names << output.toObject().value(QLatin1String("name")).toString();
        }
        return names;
    };
    // The new screen's name is found by comparison: it is the one absent from the list taken
    // before the request, so this line must stay ahead of create_output.
    const QStringList old = outputs();
    if (!run(QStringLiteral("swaymsg"), {QStringLiteral("create_output")})) {
        return std::nullopt;
    }
    std::optional<QString> added;
    poll_until(kStartMs, [&] {
        for (const QString& name : outputs()) {
            if (!old.contains(name)) {
                added = name;
            }
        }
        return added.has_value();
    });
    // For a second screen of scale 2 this reads "output NAME resolution 2048x1536 scale 2 position
    // 1024 0". That places it directly right of the first screen, with neither gap nor overlap.
    if (!added || !run(QStringLiteral("swaymsg"), {QStringLiteral("output %1 %2 %3 0")
                                                       .arg(*added, output_mode(scale))
                                                       .arg(kScreen.width())})) {
        return std::nullopt;
    }
    return added;
}

bool WaylandSession::move_to_screen(const QString& title, const QString& screen) const {
    // The window keeps the keyboard, as when the player moves it by its key.
    const QString criteria = QStringLiteral("[title=\"^%1$\"] move container to output %2, focus")
                                 .arg(QRegularExpression::escape(title), screen);
    return run(QStringLiteral("swaymsg"), {criteria}).has_value();
}

std::optional<QRect> WaylandSession::wait_for_window(const QString& title, int timeout_ms) const {
    return poll_for_first<QRect>(timeout_ms, [&] { return windows(title); });
}

// A window is settled when two looks in a row find exactly one with this title, at the same place
// and size. Looks that give nothing, A, B, B settle on B at the fourth. Seeing none or several
// windows starts the comparison again.
std::optional<QRect> WaylandSession::wait_for_settled_window(const QString& title,
                                                             int timeout_ms) const {
    std::optional<QRect> last;
    std::optional<QRect> settled;
    poll_until(timeout_ms, [&] {
        const std::vector<QRect> now = windows(title);
        if (now.size() == 1 && last == now.front()) {
            settled = last;
            return true;
        }
        last = now.size() == 1 ? std::optional(now.front()) : std::nullopt;
        QThread::msleep(200);  // two looks this far apart agree
        return false;
    });
    return settled;
}

bool WaylandSession::wait_for_no_window(const QString& title, int timeout_ms) const {
    return poll_until(timeout_ms, [&] { return windows(title).empty(); });
}

bool WaylandSession::key(const QString& keys) const {
    // Each run of wtype brings a keyboard of its own; the pause lets the
    // focused client take it up before the first key.
    QStringList arguments{QStringLiteral("-s"), QStringLiteral("400")};
    // The last part is the key and those before it are modifiers, pressed first and released
    // afterwards: "ctrl+x" becomes -s 400 -M ctrl -k x -m ctrl. A plain "F2" has no modifiers.
    QStringList parts = keys.split(QLatin1Char('+'));
    const QString last = parts.takeLast();
    for (const QString& modifier : parts) {
        arguments << QStringLiteral("-M") << modifier;
    }
    arguments << QStringLiteral("-k") << last;
    for (const QString& modifier : parts) {
        arguments << QStringLiteral("-m") << modifier;
    }
    return run(QStringLiteral("wtype"), arguments).has_value();
}

bool WaylandSession::click(QPoint position) {
    pointer_.write(QStringLiteral("click %1 %2\n").arg(position.x()).arg(position.y()).toLatin1());
    // Each command is answered by one line, read here before the next command is sent, so that
    // replies stay in step with clicks.
    return pointer_reply(5000) == "ok";
}

QByteArray WaylandSession::pointer_reply(int timeout_ms) {
    QDeadlineTimer deadline(timeout_ms);
    // One read may bring only part of a line, hence the loop. A line already buffered is taken
    // without waiting, and a helper that has ended stops the wait early. After a timeout readLine
    // returns whatever has arrived, which callers compare with the word they expect.
    while (!pointer_.canReadLine() && !deadline.hasExpired() &&
           pointer_.state() != QProcess::NotRunning) {
        pointer_.waitForReadyRead(int(deadline.remainingTime()));
    }
    return pointer_.readLine().trimmed();
}

QImage WaylandSession::screenshot(QRect rect) const {
    const QString path = dir_->filePath(QStringLiteral("screen.png"));
    // The old picture goes first, so a null image on failure cannot be confused with an earlier
    // screenshot.
    QFile::remove(path);
    // grim takes the area in layout units but writes screen pixels: at scale 2 an area 400 wide
    // gives a picture 800 wide.
    const QString geometry = QStringLiteral("%1,%2 %3x%4")
                                 .arg(rect.x())
                                 .arg(rect.y())
                                 .arg(rect.width())
                                 .arg(rect.height());
    if (!run(QStringLiteral("grim"), {QStringLiteral("-g"), geometry, path})) {
        return {};
    }
    return QImage(path);
}

}  // namespace kiro::e2e

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Starts, watches and ends the tests' helper processes, and sorts out what programs wrote. A
// process from spawn_group is a child of this one and stays to be reaped, by has_ended or
// end_process_group, while run_tool starts and finishes its tool within one call. read_file also
// loads the table of library lines, which is kept after its first use and against which own_lines
// filters. A flag for the whole process remembers a failed desktop and is not cleared here.
extern char** environ;

namespace kiro::e2e {

pid_t spawn_group(const QStringList& command, const std::optional<QStringList>& environment,
                  const QString& log, QString* why_not, int fd3) {
    // Owns the bytes that argv and envp point into, so it has to live until posix_spawnp returns.
    std::vector<QByteArray> storage;
    std::vector<char*> argv, envp;
    for (const QString& part : command) {
        storage.push_back(part.toLocal8Bit());
    }
    if (environment) {
        for (const QString& variable : *environment) {
            storage.push_back(variable.toLocal8Bit());
        }
    }
    // The command's parts come first in storage: with 2 parts and 3 variables, entries 0 and 1 go
    // to argv and 2 to 4 to envp.
    for (qsizetype i = 0; i < qsizetype(storage.size()); ++i) {
        (i < command.size() ? argv : envp).push_back(storage[std::size_t(i)].data());
    }
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    const QByteArray log_path = log.toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child runs these actions in the order they are added. fd3 is copied before 0, 1 and 2
    // are replaced, so it still means the caller's descriptor even where it is one of those.
    if (fd3 >= 0) {
        posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    }
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log_path.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Has to follow the opening of 1. Sharing one open file, output and errors also share its
    // position and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's own, which is why end_process_group can
    // signal -leader.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    // The error comes back as the result, not in errno. An empty list as environment gives the
    // command no variables at all; only nullopt passes on this process's.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(),
                                     environment ? envp.data() : environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        *why_not = QStringLiteral("%1 cannot be started: %2")
                       .arg(command.value(0), QString::fromLocal8Bit(std::strerror(spawned)));
        return 0;
    }
    return pid;
}

// Gives the leader up to 300 rounds of 10 ms, about 3 s, to end on SIGTERM. The rest of the group
// has no wait of its own: once the leader is reaped, SIGKILL goes to whoever remains. The id has
// to be a real one, as with the 0 of a failed spawn_group the signals would reach the caller's own
// group.
void end_process_group(pid_t leader) {
    ::kill(-leader, SIGTERM);
    for (int waited = 0; waited < 3000; waited += 10) {
        if (::waitpid(leader, nullptr, WNOHANG) == leader) {
            ::kill(-leader, SIGKILL);
            return;
        }
        QThread::msleep(10);
    }
    ::kill(-leader, SIGKILL);
    ::waitpid(leader, nullptr, 0);
}

// A running child gives 0. One already reaped gives -1, which counts as ended too, so asking again
// is harmless.
bool has_ended(pid_t pid) {
    return ::waitpid(pid, nullptr, WNOHANG) != 0;
}

std::optional<QString> run_tool(const QString& tool, const QStringList& arguments,
                                const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(tool, arguments);
    // Allows 5 s to start and 10 s to finish. A tool that takes longer is killed and waited for,
    // so that it is not still running when process is destroyed.
    if (!process.waitForStarted(5000) || !process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first. A
    // tool that succeeds silently gives an empty string, not nullopt.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool poll_until(int timeout_ms, const std::function<bool()>& done) {
    QDeadlineTimer deadline(timeout_ms);
    // Asks before looking at the time, so a timeout of 0 still gives one try.
    do {
        if (done()) {
            return true;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

// A file that cannot be opened reads as an empty one.
QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {
bool desktop_failure = false;
}  // namespace

void note_desktop_failure() {
    desktop_failure = true;
}

bool desktop_failed() {
    return desktop_failure;
}

namespace {

// The table of lines the libraries print by themselves, shared with the
// package's tests: each line not blank and not a comment, exactly, or its
// beginning where it ends in *.
const std::vector<QByteArray>& third_party_lines() {
    // Read once, on first use: a later change to the file is not seen by this process.
    static const std::vector<QByteArray> lines = [] {
        std::vector<QByteArray> listed;
        for (const QByteArray& line :
             read_file(QStringLiteral(KIRO_THIRD_PARTY_LINES)).split('\n')) {
            if (!line.isEmpty() && !line.startsWith('#')) {
                listed.push_back(line);
            }
        }
        return listed;
    }();
    return lines;
}

}  // namespace

std::string own_lines(const QByteArray& standard_error) {
    // Without a table no line could be told apart, so even silence gives this message, which names
    // the path in the failed comparison.
    if (third_party_lines().empty()) {
        return "(no table of third-party lines at " KIRO_THIRD_PARTY_LINES ")\n";
    }
    std::string own;
    QList<QByteArray> lines = standard_error.split('\n');
    if (lines.back().isEmpty()) {
        lines.removeLast();  // what follows the last line's end
    }
    const auto listed = [](const QByteArray& line) {
        return std::any_of(
            third_party_lines().begin(), third_party_lines().end(), [&](const QByteArray& entry) {
                // The entry "abc*" drops "abc" and "abc1"; a * anywhere but at the end is matched
                // as it stands.
                return entry.endsWith('*') ? line.startsWith(entry.chopped(1)) : line == entry;
            });
    };
    for (const QByteArray& line : lines) {
        if (!listed(line)) {
            // The explicit size keeps a line whole even with a zero byte in it. A last line that
            // had no newline gets one.
            own.append(line.constData(), static_cast<std::size_t>(line.size())).append("\n");
        }
    }
    return own;
}

QProcessEnvironment desktop_environment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty variable counts as unset. A locale that is set, even C, is left alone.
    if (env.value(QStringLiteral("LC_ALL")).isEmpty() &&
        env.value(QStringLiteral("LC_CTYPE")).isEmpty() &&
        env.value(QStringLiteral("LANG")).isEmpty()) {
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    }
    return env;
}

QString make_runtime_folder(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("runtime"));
    QDir().mkdir(path);
    // Set after the folder is made, since mkdir alone leaves its permissions to the umask. The
    // folder goes when dir removes itself.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace kiro::e2e

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Helper processes of the end-to-end tests: servers, window managers,
// compositors and the small tools that query them.
namespace kiro::e2e {

// Starts a command in a process group of its own, reading nothing, its output
// and errors to the file `log`; in `environment` ("NAME=value" entries), else
// in this process's. Where `fd3` is a descriptor, the command gets it as its
// descriptor 3. Returns its id, or 0 with the reason in `why_not`.
pid_t spawn_group(const QStringList& command, const std::optional<QStringList>& environment,
                  const QString& log, QString* why_not, int fd3 = -1);

// Stops the group: SIGTERM, then SIGKILL for whatever is left.
void end_process_group(pid_t leader);

// Whether the process has ended (and is reaped).
bool has_ended(pid_t pid);

// Runs a tool to its end; its output, or nullopt where it failed.
std::optional<QString> run_tool(const QString& tool, const QStringList& arguments,
                                const QProcessEnvironment& environment);

// How long a program may take to end once asked to, on a loaded machine. It
// catches a program that never ends: how fast one ends is no test's business
// (a short bound here failed a sound program under load).
inline constexpr int kExitMs = 20000;

// Asks `done` every 50 ms until it says yes or the time is up; whether it did.
bool poll_until(int timeout_ms, const std::function<bool()>& done);

// Asks `list` every 50 ms until it lists something or the time is up; the
// first it listed, or nullopt.
template <class Item, class List>
std::optional<Item> poll_for_first(int timeout_ms, const List& list) {
    std::optional<Item> found;
    poll_until(timeout_ms, [&] {
        const std::vector<Item> items = list();
        if (!items.empty()) {
            found = items.front();
        }
        return found.has_value();
    });
    return found;
}

QByteArray read_file(const QString& path);

// Notes that a test's desktop failed of itself: its window manager had an
// X error of its own, or ended. A failed test that met one runs once more in
// a fresh process (e2e_main.cpp), as it tested the desktop, not KIRO.
void note_desktop_failure();
bool desktop_failed();

// A program's standard error without the lines that the libraries under it
// print on their own, each listed with the version that prints it
// (tests/support/third_party_lines.txt, which the package's tests read too):
// whatever is left, the program printed itself.
std::string own_lines(const QByteArray& standard_error);

// This process's environment as a desktop login gives it to its programs:
// with a UTF-8 locale (C.UTF-8) where none is set, as on a fresh machine,
// where Qt would otherwise warn that the C locale is not UTF-8.
QProcessEnvironment desktop_environment();

// Makes a folder "runtime" in `dir` that only its owner may use, as a desktop
// login makes a session's runtime folder (Qt warns without one); its path.
QString make_runtime_folder(const QTemporaryDir& dir);

}  // namespace kiro::e2e

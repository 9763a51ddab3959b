// SPDX-License-Identifier: GPL-3.0-or-later
// The end-to-end tests' main: a core application for QProcess, then GoogleTest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <vector>

#include "tests/e2e/processes.h"

namespace {

// Set in the run of a failed test that met its desktop failing of itself.
constexpr char kRunAgain[] = "KIRO_E2E_DESKTOP_FAILED";

}  // namespace

int main(int argc, char* argv[]) {
    // The command as given, before GoogleTest takes its own flags out.
    const std::vector<char*> command(argv, argv + argc + 1);
    // No session bus but the ones a test starts for itself: not the bus of
    // the desktop the tests run from, and not one that libdbus would start
    // for each X display (dbus-launch --autolaunch), which outlives it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // A window manager's own fault (mutter's unchecked X call on a window
    // already gone, now and then) says nothing of KIRO: the test runs once
    // more, on a fresh desktop. A second such failure stands.
    if (status != 0 && kiro::e2e::desktop_failed() && !qEnvironmentVariableIsSet(kRunAgain)) {
        std::printf("the desktop failed of itself, not KIRO: the tests run once more\n");
        std::fflush(nullptr);
        qputenv(kRunAgain, "1");
        ::execv("/proc/self/exe", command.data());
        std::perror("the tests could not run once more");
    }
    return status;
}

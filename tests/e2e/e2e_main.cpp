// SPDX-License-Identifier: GPL-3.0-or-later
// The end-to-end tests' main: a core application for QProcess, then GoogleTest.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    // No session bus but the ones a test starts for itself: not the bus of
    // the desktop the tests run from, and not one that libdbus would start
    // for each X display (dbus-launch --autolaunch), which outlives it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

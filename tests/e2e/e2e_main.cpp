// SPDX-License-Identifier: GPL-3.0-or-later
// The end-to-end tests' main: a core application for QProcess, then GoogleTest.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

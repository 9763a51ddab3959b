// The installed program, named by KIRO_INSTALLED_PROGRAM, opens its window
// under a private X server. The package test runs it after installing the
// package; it is no part of the plain test run.
#include <QThread>

#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/processes.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

class Installed : public XTest {};

TEST_F(Installed, OpensTheKiroWindowAndPaintsIt) {
    const QString path = qEnvironmentVariable("KIRO_INSTALLED_PROGRAM");
    ASSERT_FALSE(path.isEmpty()) << "KIRO_INSTALLED_PROGRAM names no program";
    Program& program = session->launch(path);
    ASSERT_TRUE(program.started()) << path.toStdString();
    const auto window = session->wait_for_window(QStringLiteral("KIRO"));
    ASSERT_TRUE(window) << "no KIRO window; stderr: " << program.standard_error().toStdString();
    QThread::msleep(500);  // painted, the marquee running
    const QImage shot = session->screenshot(*window);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), kClientWidth);
    EXPECT_GT(count_near(shot, shot.rect(), kMagenta), 100) << "the magenta labels";
    EXPECT_TRUE(program.running()) << "the program goes on";
    program.stop();
    EXPECT_EQ(own_lines(program.standard_error()), "");
}

}  // namespace
}  // namespace kiro::e2e

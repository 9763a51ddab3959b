// SPDX-License-Identifier: GPL-3.0-or-later
// A whole session of the sanitizer build's program on a real X server: two
// games, the help window, leaving, the sparks and the click that ends it. The
// program must exit 0 with nothing from AddressSanitizer, UndefinedBehavior-
// Sanitizer or LeakSanitizer on its standard error.

#include <QByteArray>
#include <QThread>
#include <string>

#include "tests/e2e/processes.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

// Instrumented code runs several times slower; the waits allow for it.
constexpr int kWindowMs = 20000;
constexpr int kAfterInputMs = 250;
constexpr int kExitMs = 20000;

class SanitizedSession : public XTest {
  protected:
    void SetUp() override {
        XTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The program inherits this process's environment: leak checks on, a
        // report ends it with a failing status rather than a lost message.
        const QByteArray asan = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=1");
        program = &session->launch(QStringLiteral(KIRO_PROGRAM));
        ASSERT_TRUE(program->started());
        const auto found = session->wait_for_window(QStringLiteral("KIRO"), kWindowMs);
        ASSERT_TRUE(found) << "KIRO did not open; stderr: " << stderr_text();
        kiro = *found;
        menu_height = session->geometry(kiro).height() - kClientHeight;
        ASSERT_GT(menu_height, 10);
        ASSERT_TRUE(session->focus(kiro));
    }

    std::string stderr_text() const { return program->standard_error().toStdString(); }

    void key(const char* keys) const {
        ASSERT_TRUE(session->key(QString::fromLatin1(keys)));
        QThread::msleep(kAfterInputMs);
    }
    void click(QRect control, int step = 0) const {
        const QPoint at = control.center() + QPoint(step * kButtonStep, menu_height);
        ASSERT_TRUE(session->click(kiro, at));
        QThread::msleep(kAfterInputMs);
    }
    // One whole formula, numbers left to right, with these operators between.
    void formula(int op1, int op2, int op3) const {
        click(kNumero0, 0);
        click(kOperador0, op1);
        click(kNumero0, 1);
        click(kOperador0, op2);
        click(kNumero0, 2);
        click(kOperador0, op3);
        click(kNumero0, 3);
    }

    // The end-of-game box: the second window titled KIRO. Dismissed with Return.
    void dismiss_box() const {
        WindowId box;
        for (int waited = 0; waited < kWindowMs && box.isEmpty(); waited += 100) {
            for (const WindowId& id : session->windows(QStringLiteral("KIRO"))) {
                if (id != kiro) {
                    box = id;
                }
            }
            QThread::msleep(100);
        }
        ASSERT_FALSE(box.isEmpty()) << "no end-of-game box; stderr: " << stderr_text();
        ASSERT_TRUE(session->focus(box));
        key("Return");
        for (int waited = 0; waited < kWindowMs; waited += 100) {
            if (session->windows(QStringLiteral("KIRO")).size() == 1) {
                return;
            }
            QThread::msleep(100);
        }
        FAIL() << "the end-of-game box stays open";
    }

    Program* program = nullptr;
    WindowId kiro;
    int menu_height = 0;
};

TEST_F(SanitizedSession, TwoGamesHelpLeavingAndSparksEndCleanly) {
    // A whole novice game, with undos on the way: five judged plays end it.
    key("F2");
    click(kNumero0, 0);
    click(kLimpia);
    click(kLimpia);  // nothing left to undo
    formula(0, 1, 2);
    formula(2, 2, 3);
    formula(3, 0, 1);
    click(kNumero0, 3);
    click(kOperador0, 1);
    click(kLimpia);
    click(kLimpia);
    formula(1, 3, 0);
    formula(0, 0, 0);
    ASSERT_NO_FATAL_FAILURE(dismiss_box());

    // An advanced game, left in the middle of its first play.
    ASSERT_TRUE(session->focus(kiro));
    key("F3");
    click(kNumero0, 2);
    click(kOperador0, 3);
    click(kNumero0, 0);
    click(kLimpia);

    key("F1");
    const auto help = session->wait_for_window(kHelpTitle, kWindowMs);
    ASSERT_TRUE(help) << "stderr: " << stderr_text();
    ASSERT_TRUE(session->ask_to_close(*help));
    ASSERT_TRUE(session->wait_for_no_window(kHelpTitle, kWindowMs));

    ASSERT_TRUE(session->focus(kiro));
    key("ctrl+x");
    const auto farewell = session->wait_for_window(QStringLiteral("FINAL"), kWindowMs);
    ASSERT_TRUE(farewell) << "stderr: " << stderr_text();
    QThread::msleep(4000);  // the quiet second, then sparks
    ASSERT_TRUE(program->running()) << "stderr: " << stderr_text();
    ASSERT_TRUE(session->click(*farewell, kBackground));

    ASSERT_TRUE(program->wait_for_exit(kExitMs)) << "the program still runs";
    const std::string err = stderr_text();
    EXPECT_FALSE(program->crashed()) << err;
    EXPECT_EQ(program->exit_code(), 0) << err;
    EXPECT_EQ(err.find("ERROR: AddressSanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
    EXPECT_EQ(own_lines(program->standard_error()), "") << "nothing else on standard error either";
}

}  // namespace
}  // namespace kiro::e2e

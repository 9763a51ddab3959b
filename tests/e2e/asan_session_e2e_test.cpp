// SPDX-License-Identifier: GPL-3.0-or-later
// A whole session of the sanitizer build's program on a real X server: two
// games, the help window, leaving, the sparks and the click that ends it. The
// program must exit 0 with nothing from AddressSanitizer, UndefinedBehavior-
// Sanitizer or LeakSanitizer on its standard error.

#include <QByteArray>
#include <QProcessEnvironment>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/kiro_session.h"
#include "tests/e2e/processes.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"
#include "tests/support/player_facts.h"

namespace kiro::e2e {
namespace {

// Instrumented code runs several times slower; the waits allow for it.
constexpr int kWindowMs = 20000;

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
        // The bare server has no session bus, where Qt from 6.8 on leaks the
        // watcher of its question to the desktop portal, which never answers;
        // a desktop's bus answers it. Qt's leak, not the program's.
        QProcessEnvironment added;
        added.insert(QStringLiteral("QT_NO_XDG_DESKTOP_PORTAL"), QStringLiteral("1"));
        ASSERT_NO_FATAL_FAILURE(
            kiro.start(*session, {.added = added, .scale = 1, .timeout_ms = kWindowMs}));
        program = kiro.program;
    }

    std::string stderr_text() const { return kiro.standard_error(); }

    // Keys and clicks, which the program takes in order: each button a click
    // should press is enabled by the input before it.
    void key(const char* keys) const { kiro.key(keys); }
    void click(QRect control, int step = 0) const {
        kiro.click(control.translated(step * kButtonStep, 0));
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
        const std::optional<WindowId> box = poll_for_first<WindowId>(kWindowMs, [&] {
            std::vector<WindowId> others = session->windows(QStringLiteral("KIRO"));
            std::erase(others, kiro.window);
            return others;
        });
        ASSERT_TRUE(box) << "no end-of-game box; stderr: " << stderr_text();
        ASSERT_TRUE(session->wait_for_focus(*box, kWindowMs)) << "the box takes the keys";
        key("Return");
        ASSERT_TRUE(poll_until(kWindowMs, [&] {
            return session->windows(QStringLiteral("KIRO")).size() == 1;
        })) << "the end-of-game box stays open";
    }

    KiroOnX kiro;
    Program* program = nullptr;  // KIRO's
};

TEST_F(SanitizedSession, TwoGamesHelpLeavingAndSparksEndCleanly) {
    // A whole novice game, with undos on the way in its first four plays.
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
    for (int play = 5; play <= test_support::kPlaysPerGame; ++play) {
        formula(0, 0, 0);
    }
    ASSERT_NO_FATAL_FAILURE(dismiss_box());

    // An advanced game, left in the middle of its first play.
    key("F3");
    click(kNumero0, 2);
    click(kOperador0, 3);
    click(kNumero0, 0);
    click(kLimpia);

    key("F1");
    const auto help = session->wait_for_window(kHelpTitle, kWindowMs);
    ASSERT_TRUE(help) << "stderr: " << stderr_text();
    // Closed once it shows its rules, as a player closes it.
    picture_showing(
        *session, *help, "the rules",
        [](const QImage& shot) { return count_near(shot, shot.rect(), kBlue, 40) > 1000; },
        kWindowMs);
    ASSERT_TRUE(session->ask_to_close(*help));
    ASSERT_TRUE(session->wait_for_no_window(kHelpTitle, kWindowMs)) << "stderr: " << stderr_text();

    // Nothing gives KIRO the keys back on a bare server: the player clicks it.
    click(kLabel4);
    ASSERT_TRUE(session->wait_for_focus(kiro.window, kWindowMs))
        << "KIRO takes the keys on a click";
    key("ctrl+x");
    const auto farewell = session->wait_for_window(QStringLiteral("FINAL"), kWindowMs);
    ASSERT_TRUE(farewell) << "stderr: " << stderr_text();
    farewell_with_sparks(*session, *farewell, kWindowMs);  // after the quiet second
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

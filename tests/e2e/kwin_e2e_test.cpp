// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/kwin_session.h"
#include "tests/e2e/processes.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

// KWin shows a window's title without the spaces it starts with.
const QString kHelpShown = kHelpTitle.trimmed();

// The program in KDE Plasma's Wayland session: KWin
// frames KIRO and AYUDA itself, and FINAL asks for no frame and to be kept
// off the taskbar.
class KWinWayland : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        QString why_not;
        session = KWinSession::start(&why_not);
        if (!session) {
            cannot_run_here(QStringLiteral("KDE's Wayland session cannot be started here: ") +
                            why_not);
            return;
        }
        program = &session->launch(QStringLiteral(KIRO_PROGRAM), /*through_xwayland=*/GetParam());
        ASSERT_TRUE(program->started());
        const std::optional<KWinSession::View> kiro =
            session->wait_for_window(QStringLiteral("KIRO"));
        ASSERT_TRUE(kiro) << session->report().toStdString()
                          << "; stderr: " << program->standard_error().toStdString();
        ASSERT_TRUE(session->wait_for_active(QStringLiteral("KIRO")))
            << "KIRO has the keyboard focus at start";
        EXPECT_FALSE(session->wait_for_window(QStringLiteral("KIRO"))->off_the_taskbar())
            << "KIRO has its entry on the taskbar";
    }

    // FINAL once it has opened: with the keyboard focus, and no frame.
    void expect_farewell() {
        const std::optional<KWinSession::View> farewell =
            session->wait_for_window(QStringLiteral("FINAL"));
        ASSERT_TRUE(farewell) << "stderr: " << program->standard_error().toStdString();
        EXPECT_EQ(farewell->frame.size(), kFinalSize) << "no frame";
        EXPECT_TRUE(session->wait_for_active(QStringLiteral("FINAL")))
            << "FINAL has the keyboard focus";
        EXPECT_TRUE(session->wait_for_no_window(QStringLiteral("KIRO")));
        // It asks for that once it has its surface, as it first shows.
        EXPECT_TRUE(poll_until(5000, [&] {
            const std::optional<KWinSession::View> shown =
                session->wait_for_window(QStringLiteral("FINAL"), 0);
            return shown && shown->off_the_taskbar();
        })) << "FINAL is off the taskbar";
    }

    void expect_clean_exit() {
        ASSERT_TRUE(program->wait_for_exit(kExitMs)) << "the program still runs";
        EXPECT_FALSE(program->crashed());
        EXPECT_EQ(program->exit_code(), 0);
        EXPECT_EQ(own_lines(program->standard_error()), "");
    }

    std::unique_ptr<KWinSession> session;
    Program* program = nullptr;
};

TEST_P(KWinWayland, HelpThenCtrlXThenAltF4) {
    ASSERT_TRUE(session->key(QStringLiteral("F1")));
    const std::optional<KWinSession::View> help = session->wait_for_window(kHelpShown);
    ASSERT_TRUE(help);
    EXPECT_TRUE(session->wait_for_active(kHelpShown)) << "the help is activated";
    // A close request closes the help alone, and KIRO has the keys again.
    ASSERT_TRUE(session->ask_to_close(kHelpShown));
    ASSERT_TRUE(session->wait_for_no_window(kHelpShown));
    ASSERT_TRUE(session->wait_for_active(QStringLiteral("KIRO")));

    ASSERT_TRUE(session->key(QStringLiteral("ctrl+x")));
    ASSERT_NO_FATAL_FAILURE(expect_farewell());
    // KWin turns Alt+F4 into a close request.
    ASSERT_TRUE(session->key(QStringLiteral("alt+F4")));
    expect_clean_exit();
}

TEST_P(KWinWayland, CloseRequestsShowTheFarewellAndEndTheProgram) {
    // A taskbar's close on KIRO, with the help open over it.
    ASSERT_TRUE(session->key(QStringLiteral("F1")));
    ASSERT_TRUE(session->wait_for_window(kHelpShown));
    ASSERT_TRUE(session->ask_to_close(QStringLiteral("KIRO")));
    ASSERT_NO_FATAL_FAILURE(expect_farewell());
    EXPECT_TRUE(program->running(500)) << "the program goes on after KIRO closes";

    ASSERT_TRUE(session->ask_to_close(QStringLiteral("FINAL")));
    expect_clean_exit();
    EXPECT_TRUE(session->wait_for_no_window(kHelpShown, 500));
}

TEST_P(KWinWayland, FarewellTakesTheKeysAsItAppears) {
    ASSERT_TRUE(session->key(QStringLiteral("ctrl+x")));
    ASSERT_NO_FATAL_FAILURE(expect_farewell());
    ASSERT_TRUE(session->key(QStringLiteral("Return")));
    expect_clean_exit();
}

// Natively, and as an X11 program through KWin's XWayland, where the window
// asks to be kept off the taskbar as on any X11 desktop.
INSTANTIATE_TEST_SUITE_P(Platforms, KWinWayland, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "XWayland" : "Native");
                         });

}  // namespace
}  // namespace kiro::e2e

// SPDX-License-Identifier: GPL-3.0-or-later
// A storm against the real program under a window manager: a seeded random
// run of clicks over every window on screen, the keys a player and a desktop
// send, clipboard owners that come and go, and beside them accessibility
// Press actions on every control that has one, as fast as a tool makes
// them, for a bounded time. The program
// must never crash nor print anything, and may end only the ways it ends for a
// player (a click on the farewell window's background, a close request there),
// after which the storm starts it again. At the end it still answers.
//
// KIRO_STORM_SEED replays a storm (the seed is printed); KIRO_STORM_SECONDS
// makes it longer.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/atspi.h"
#include "tests/e2e/kiro_session.h"
#include "tests/e2e/processes.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"
#include "tests/support/player_facts.h"
#include "tests/support/window_facts.h"

namespace kiro::e2e {
namespace {

// What a player presses, the help box's clipboard keys, and what a desktop
// sends: Alt+F4 is the window manager's close request. The levels' keys come
// after F1 (function keys, which xdotool names as a key sequence writes them).
const QStringList kKeys = [] {
    QStringList keys{"1",      "2",      "3",     "4",     "5",        "6",     "7", "8",
                     "9",      "KP_4",   "plus",  "minus", "asterisk", "slash", "x", "BackSpace",
                     "Delete", "Return", "space", "Tab",   "Escape",   "F1"};
    for (const test_support::LevelFacts& level : test_support::kLevelFacts) {
        keys << test_support::shown(level.key);
    }
    keys += QStringList{"ctrl+v", "ctrl+a", "ctrl+c", "ctrl+z", "alt+F4", "ctrl+x"};
    return keys;
}();

// What an owner of the clipboard offers: plain text short and long, rich text
// only, a picture only.
struct Offer {
    const char* type;
    int size;
};
const std::array<Offer, 5> kOffers = {{{"UTF8_STRING", 12},
                                       {"UTF8_STRING", 40000},
                                       {"STRING", 300},
                                       {"text/html", 200},
                                       {"image/png", 64}}};

std::uint32_t storm_seed() {
    bool ok = false;
    const std::uint32_t seed = qEnvironmentVariable("KIRO_STORM_SEED").toUInt(&ok);
    if (ok) {
        return seed;
    }
    return std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

int storm_seconds() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("KIRO_STORM_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 20;
}

class Storm : public ::testing::Test {
  protected:
    void SetUp() override {
        // A desktop that opens the farewell window's links, quietly, as a
        // player's does: the storm clicks them too.
        ASSERT_TRUE(files.isValid());
        const QString opener = files.filePath(QStringLiteral("xdg-open"));
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (files.path() + QLatin1Char(':')).toLocal8Bit() + qgetenv("PATH"));
        start_session(session, Desktop::managed);
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        if (const std::optional<QString> missing = atspi::missing_here()) {
            cannot_run_here(*missing);
            return;
        }
        ASSERT_NO_FATAL_FAILURE(bus.start(*session));
        seed = storm_seed();
        random.seed(seed);
        std::cout << "storm seed " << seed << " (KIRO_STORM_SEED replays it)" << std::endl;
    }

    void start_program() {
        ASSERT_NO_FATAL_FAILURE(kiro.start(*session)) << "seed " << seed;
        program = kiro.program;
        ++starts;
    }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    // The visible windows of the program, each with its title.
    struct Shown {
        WindowId id;
        QString title;
    };
    std::vector<Shown> shown() const {
        std::vector<Shown> all;
        // The end-of-game box is titled KIRO too.
        for (const QString& title : {QStringLiteral("KIRO"), kHelpTitle, QStringLiteral("FINAL")}) {
            for (const WindowId& id : session->windows(title)) {
                all.push_back({id, title});
            }
        }
        return all;
    }

    // A new owner of the clipboard that answers three requests and goes.
    void new_clipboard_owner() {
        const Offer offer = kOffers[std::size_t(pick(int(kOffers.size())))];
        const QString path = files.filePath(QStringLiteral("offer%1").arg(owners++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes;
        for (int i = 0; i < offer.size; ++i) {
            bytes.append(char('A' + pick(26)));
        }
        file.write(bytes);
        file.close();
        session->launch(
            QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
             QString::fromLatin1(offer.type), QStringLiteral("-loops"), QStringLiteral("3"),
             QStringLiteral("-i"), path});
    }

    // A click anywhere on a window.
    void click_somewhere(const Shown& window) {
        const QRect area = session->geometry(window.id);
        if (!area.isEmpty()) {  // else gone in the meantime
            session->click(window.id, QPoint(pick(area.width()), pick(area.height())));
        }
    }

    // One step of the storm.
    void step() {
        const std::vector<Shown> windows = shown();
        farewell_seen =
            farewell_seen || std::any_of(windows.begin(), windows.end(), [](const Shown& w) {
                return w.title == QLatin1String("FINAL");
            });
        const bool help_open = std::any_of(windows.begin(), windows.end(),
                                           [](const Shown& w) { return w.title == kHelpTitle; });
        const int roll = pick(100);
        if (roll < 15) {
            ASSERT_NO_FATAL_FAILURE(new_clipboard_owner());
        } else if (roll < 35 && help_open) {
            // The help box's clipboard keys, where the crash of a paste hid.
            const std::array paste_keys = {"ctrl+v", "ctrl+v", "ctrl+a ctrl+c", "ctrl+x"};
            for (const Shown& w : windows) {
                if (w.title == kHelpTitle) {
                    session->focus(w.id);
                }
            }
            session->key(
                QString::fromLatin1(paste_keys[std::size_t(pick(int(paste_keys.size())))]));
        } else if (roll < 65 && !windows.empty()) {
            click_somewhere(windows[std::size_t(pick(int(windows.size())))]);
        } else {
            if (!windows.empty() && pick(4) == 0) {
                session->focus(windows[std::size_t(pick(int(windows.size())))].id);
            }
            session->key(kKeys[pick(int(kKeys.size()))]);
        }
    }

    // Whether the program ended as a player may end it: from the farewell
    // window, with 0 and not a word on its standard error.
    void expect_a_players_end(bool farewell_was_open) {
        EXPECT_FALSE(program->crashed()) << "seed " << seed;
        EXPECT_EQ(program->exit_code(), 0) << "seed " << seed;
        EXPECT_EQ(own_lines(program->standard_error()), "") << "seed " << seed;
        EXPECT_TRUE(farewell_was_open) << "seed " << seed << ": it ended before FINAL";
    }

    void TearDown() override {
        if (program != nullptr) {
            program->stop();
        }
        bus.stop();
    }

    std::unique_ptr<XSession> session;
    atspi::Bus<XSession> bus;
    std::uint32_t seed = 0;
    std::mt19937 random;
    KiroOnX kiro;
    Program* program = nullptr;  // the program that runs now
    QTemporaryDir files;
    int owners = 0;
    int starts = 0;
    bool farewell_seen = false;  // since the program last started
};

TEST_F(Storm, NeitherCrashesNorSpeaksAndStillAnswers) {
    ASSERT_NO_FATAL_FAILURE(start_program());
    // Every button and link of every window, through the program's restarts
    // too: the presses look for it again. The menu's items are left to the
    // keys, so that the program reaches FINAL only where the storm sees it.
    const std::unique_ptr<QProcess> presses = bus.start_probe(
        {QStringLiteral("storm"), QString::number(storm_seconds()), QString::number(seed),
         QStringLiteral("role=%1").arg(int(atspi::Role::PushButton)),
         QStringLiteral("role=%1").arg(int(atspi::Role::Link))});
    QElapsedTimer clock;
    clock.start();
    int steps = 0;
    while (clock.elapsed() < storm_seconds() * 1000) {
        ASSERT_NO_FATAL_FAILURE(step());
        ++steps;
        if (!program->running(5)) {
            ASSERT_TRUE(program->wait_for_exit(kExitMs));
            ASSERT_NO_FATAL_FAILURE(expect_a_players_end(farewell_seen));
            if (HasFailure()) {
                return;
            }
            farewell_seen = false;
            ASSERT_NO_FATAL_FAILURE(start_program());
        }
    }
    ASSERT_TRUE(presses->waitForFinished(atspi::kProbeMs)) << "seed " << seed;
    EXPECT_EQ(presses->exitCode(), 0)
        << "seed " << seed << ": " << presses->readAllStandardError().toStdString();
    std::cout << steps << " steps, " << starts << " starts, " << owners << " clipboard owners, "
              << read_file(files.filePath(QStringLiteral("opened"))).count('\n')
              << " links opened, accessibility presses and controls pressed: "
              << presses->readLine().trimmed().toStdString() << std::endl;

    // Still answering: whatever is on screen, the way out works.
    ASSERT_TRUE(poll_until(15000,
                           [&] {
                               if (!program->running(5)) {
                                   return true;
                               }
                               const auto farewell = session->windows(QStringLiteral("FINAL"));
                               if (!farewell.empty()) {
                                   // A click on the help may have raised it over the
                                   // farewell window: it is closed first, as a player
                                   // would close it to reach FINAL, which is off the
                                   // taskbar.
                                   for (const WindowId& help : session->windows(kHelpTitle)) {
                                       session->ask_to_close(help);
                                   }
                                   session->wait_for_no_window(kHelpTitle);
                                   session->click(farewell.front(), kBackground);
                               } else {
                                   // KIRO, or the end-of-game box titled as it is, which
                                   // Escape closes first.
                                   for (const WindowId& kiro :
                                        session->windows(QStringLiteral("KIRO"))) {
                                       session->focus(kiro);
                                       session->key(QStringLiteral("Escape"));
                                       session->key(QStringLiteral("ctrl+x"));
                                   }
                               }
                               return !program->running(200);
                           }))
        << "seed " << seed << ": the program no longer answers";
    ASSERT_TRUE(program->wait_for_exit(kExitMs));
    expect_a_players_end(true);
}

}  // namespace
}  // namespace kiro::e2e

// SPDX-License-Identifier: GPL-3.0-or-later
// KIRO pressed over AT-SPI as fast as a switch-access, voice-control or
// scripting tool presses it, on X11 and on Wayland. Qt's Press action
// clicks 100 ms after it is asked, without asking again whether the button
// is still enabled, so presses back to back all land: only those the board
// still offers may count, and the formula keeps alternating.
//
// KIRO_ATSPI_STORM_SECONDS makes the random presses last longer (20 s).
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/e2e/atspi.h"
#include "tests/e2e/kiro_session.h"
#include "tests/e2e/processes.h"
#include "tests/e2e/x_test.h"
#include "tests/support/player_facts.h"
#include "tests/support/window_facts.h"

namespace kiro::e2e {
namespace {

using atspi::described;
using atspi::name_described;
using atspi::Node;
using atspi::Nodes;
using atspi::where;

const QString kNumber = QStringLiteral("NUMERO A UTILIZAR");
const QString kTarget = QStringLiteral("NUMERO A BUSCAR");
const QString kClear = QStringLiteral("BORRA LO ULTIMO INGRESADO");
const QString kPlay = QStringLiteral("NUMERO DE JUGADA");
const QStringList kOperators{"SUMA", "RESTA", "MULTIPLICACION", "DIVISION"};

// A level's menu item as a screen reader names it, without its access key's &.
QString item_named(const test_support::LevelFacts& level) {
    return test_support::shown(level.item).remove(QLatin1Char('&'));
}

QString number_slot(int k) {
    return QStringLiteral("NUMERO %1 DE LA FORMULA").arg(k);
}
QString sign_slot(int k) {
    return QStringLiteral("OPERADOR %1 DE LA FORMULA").arg(k);
}

Nodes operator_buttons(const Nodes& nodes) {
    return where(nodes, [](const Node& n) {
        return n.role == atspi::Role::PushButton && kOperators.contains(n.name) &&
               n.description.isEmpty();
    });
}

// The formula row as a listener reads it, "_" for a free slot: "3 + 1 _ _ _ _".
QString formula(const Nodes& nodes) {
    QStringList cells;
    for (int k = 1; k <= 4; ++k) {
        const QString number = name_described(nodes, number_slot(k));
        cells << (number.isEmpty() ? QStringLiteral("_") : number);
        if (k < 4) {
            const QString sign = name_described(nodes, sign_slot(k));
            cells << (sign.isEmpty() ? QStringLiteral("_") : sign);
        }
    }
    return cells.join(' ');
}

// Whether the formula is a run of entries from the left, number, operator,
// number..., and the buttons offer exactly the kind its next slot needs:
// what the rules always keep, whatever presses came. Where it fails, why.
std::optional<std::string> broken(const Nodes& nodes) {
    const QStringList cells = formula(nodes).split(' ');
    int run = 0;
    while (run < cells.size() && cells[run] != QLatin1String("_")) {
        ++run;
    }
    for (int k = run; k < cells.size(); ++k) {
        if (cells[k] != QLatin1String("_")) {
            return "a gap in the formula " + cells.join(' ').toStdString();
        }
    }
    const Nodes numbers = described(nodes, kNumber);
    const Nodes operators = operator_buttons(nodes);
    if (numbers.size() != 4 || operators.size() != 4) {
        return "not four numbers and four operators";
    }
    int numbers_on = 0;
    int operators_on = 0;
    for (int i = 0; i < 4; ++i) {
        numbers_on += numbers[i].enabled ? 1 : 0;
        operators_on += operators[i].enabled ? 1 : 0;
    }
    const bool playing = numbers_on + operators_on > 0;
    if (!playing) {
        return run == 0 ? std::nullopt
                        : std::optional<std::string>("a formula left after the game");
    }
    const bool wants_number = run % 2 == 0;
    if (numbers_on != (wants_number ? 4 : 0) || operators_on != (wants_number ? 0 : 4)) {
        return "buttons that do not fit " + cells.join(' ').toStdString() + ": " +
               std::to_string(numbers_on) + " numbers and " + std::to_string(operators_on) +
               " operators on";
    }
    return std::nullopt;
}

int storm_seconds() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("KIRO_ATSPI_STORM_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 20;
}

struct OnX {
    using Session = XSession;
    static std::unique_ptr<XSession> start(QString* why_not) {
        return XSession::start(why_not, QSize(1024, 768), Desktop::bare);
    }
};
struct OnWayland {
    using Session = WaylandSession;
    static std::unique_ptr<WaylandSession> start(QString* why_not) {
        return WaylandSession::start(why_not);
    }
};

template <class Where>
class Presses : public ::testing::Test {
  protected:
    using Session = typename Where::Session;

    void SetUp() override {
        if (const std::optional<QString> missing = atspi::missing_here()) {
            cannot_run_here(*missing);
            return;
        }
        QString why_not;
        session = Where::start(&why_not);
        if (!session) {
            cannot_run_here(QStringLiteral("no session can be started here: ") + why_not);
            return;
        }
        ASSERT_NO_FATAL_FAILURE(bus.start(*session));
        ASSERT_NO_FATAL_FAILURE(kiro.start(*session));
    }

    void TearDown() override {
        if (kiro.program != nullptr) {
            kiro.program->stop();
        }
        bus.stop();
    }

    // Presses the objects at once, one after another.
    void press(const std::vector<Node>& objects) {
        QStringList arguments{QStringLiteral("press")};
        for (const Node& n : objects) {
            arguments << n.path;
        }
        ASSERT_TRUE(bus.probe(arguments));
    }

    // The tree once two dumps a moment apart agree: every press has landed.
    Nodes settled() {
        Nodes last = bus.dump();
        Nodes now;
        poll_until(atspi::kUpdateMs, [&] {
            now = bus.dump();
            const bool same = formula(now) == formula(last) && broken(now) == broken(last) &&
                              name_described(now, kPlay) == name_described(last, kPlay);
            last = now;
            return same;
        });
        return now;
    }

    std::unique_ptr<Session> session;
    atspi::Bus<Session> bus;
    RunningKiro<Session> kiro;
};

using Sessions = ::testing::Types<OnX, OnWayland>;
class SessionNames {
  public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, OnX> ? "X11" : "Wayland";
    }
};
TYPED_TEST_SUITE(Presses, Sessions, SessionNames);

TYPED_TEST(Presses, BackToBackKeepTheFormulaAlternating) {
    this->kiro.key(QStringLiteral("F2"));
    const Nodes dealt = this->bus.dump_until([](const Nodes& nodes) {
        const Nodes n = described(nodes, kNumber);
        return n.size() == 4 && n.front().enabled;
    });
    const Nodes numbers = described(dealt, kNumber);
    const Nodes operators = operator_buttons(dealt);
    ASSERT_EQ(numbers.size(), 4u);
    ASSERT_EQ(operators.size(), 4u);
    QStringList captions;
    for (const Node& n : numbers) {
        captions << n.name;
    }

    // Two numbers at once: the first goes in, the second finds the numbers off.
    ASSERT_NO_FATAL_FAILURE(this->press({numbers[0], numbers[1]}));
    Nodes now = this->settled();
    EXPECT_EQ(formula(now).toStdString(),
              (captions[0] + QStringLiteral(" _ _ _ _ _ _")).toStdString());
    EXPECT_EQ(broken(now), std::nullopt);

    // An operator, then two numbers at once.
    ASSERT_NO_FATAL_FAILURE(this->press({operators[0]}));
    this->bus.dump_until(
        [](const Nodes& nodes) { return name_described(nodes, sign_slot(1)) == kOperators[0]; });
    ASSERT_NO_FATAL_FAILURE(this->press({numbers[2], numbers[3]}));
    now = this->settled();
    EXPECT_EQ(formula(now).toStdString(),
              (QStringLiteral("%1 SUMA %2 _ _ _ _").arg(captions[0], captions[2])).toStdString());
    EXPECT_EQ(name_described(now, kPlay).toStdString(), "1") << "judged with free slots";
    EXPECT_EQ(broken(now), std::nullopt);

    // Three operators at once: one goes in.
    ASSERT_NO_FATAL_FAILURE(this->press({operators[1], operators[2], operators[3]}));
    now = this->settled();
    EXPECT_EQ(
        formula(now).toStdString(),
        (QStringLiteral("%1 SUMA %2 RESTA _ _ _").arg(captions[0], captions[2])).toStdString());
    EXPECT_EQ(broken(now), std::nullopt);

    // CLEAR and a number at once: the number finds the operators offered.
    ASSERT_EQ(described(now, kClear).size(), 1u);
    ASSERT_NO_FATAL_FAILURE(
        this->press({described(now, kClear).front(), described(now, kNumber).front()}));
    now = this->settled();
    EXPECT_EQ(formula(now).toStdString(),
              (QStringLiteral("%1 SUMA %2 _ _ _ _").arg(captions[0], captions[2])).toStdString());
    EXPECT_EQ(broken(now), std::nullopt);
    EXPECT_TRUE(this->kiro.program->running());
}

// Random presses on the game's controls, the end-of-game box's button and
// the menu's new games, as fast as the probe can make them.
TYPED_TEST(Presses, RandomStormKeepsTheFormulaAlternating) {
    const int seconds = storm_seconds();
    const std::uint32_t seed =
        std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    std::cout << "storm seed " << seed << std::endl;
    QStringList arguments{
        QStringLiteral("storm"),  QString::number(seconds), QString::number(seed), kNumber, kClear,
        QStringLiteral("Aceptar")};
    arguments << kOperators << QStringLiteral("--");
    for (const test_support::LevelFacts& level : test_support::kLevelFacts) {
        arguments << item_named(level);
    }
    const std::optional<QByteArray> pressed =
        this->bus.probe(arguments, seconds * 1000 + atspi::kProbeMs);
    ASSERT_TRUE(pressed);
    // How many presses, and on how many controls: at least the numbers and
    // the operators were pressed while they were enabled.
    const QList<QByteArray> lines = pressed->trimmed().split('\n');
    const QList<QByteArray> counts = lines.front().split(' ');
    ASSERT_EQ(counts.size(), 2) << pressed->toStdString();
    std::cout << counts[0].toStdString() << " presses on " << counts[1].toStdString() << " controls"
              << std::endl;
    EXPECT_GT(counts[0].toInt(), seconds * 5) << "seed " << seed;
    EXPECT_GE(counts[1].toInt(), 4 + 4)
        << "seed " << seed << ", pressed " << lines.back().toStdString();

    ASSERT_TRUE(this->kiro.program->running())
        << "seed " << seed << "; stderr " << this->kiro.standard_error();
    // An end-of-game box the storm left open is dismissed first.
    Nodes now = this->settled();
    const Nodes accept = where(now, [](const Node& n) { return n.name == "Aceptar"; });
    if (!accept.empty()) {
        ASSERT_NO_FATAL_FAILURE(this->press({accept.front()}));
        now = this->settled();
    }
    EXPECT_EQ(broken(now), std::nullopt) << "seed " << seed;
    EXPECT_EQ(own_lines(this->kiro.program->standard_error()), "") << "seed " << seed;
}

// Windows another X client destroys (as `xdotool windowclose` does) close
// as their close boxes close them.
class DestroyedWindows : public Presses<OnX> {};

// The end-of-game box ends as a dismissal: the game goes on as after "Aceptar".
TEST_F(DestroyedWindows, EndOfGameBoxEndsAsADismissal) {
    kiro.key(QStringLiteral("F2"));
    for (int play = 1; play <= test_support::kPlaysPerGame; ++play) {
        SCOPED_TRACE(play);
        const Nodes dealt = bus.dump_until([&](const Nodes& nodes) {
            const Nodes n = described(nodes, kNumber);
            return n.size() == 4 && n.front().enabled &&
                   name_described(nodes, kPlay) == QString::number(play);
        });
        const Nodes numbers = described(dealt, kNumber);
        ASSERT_EQ(numbers.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            kiro.key(i == 0 ? numbers[i].name : QStringLiteral("plus ") + numbers[i].name);
        }
    }
    std::optional<WindowId> box;
    poll_until(kShowMs, [&] {
        for (const WindowId& id : session->windows(QStringLiteral("KIRO"))) {
            if (id != kiro.window) {
                box = id;
            }
        }
        return box.has_value();
    });
    ASSERT_TRUE(box) << "no end-of-game box";
    ASSERT_TRUE(session->xdotool({QStringLiteral("windowclose"), *box}));
    ASSERT_TRUE(
        poll_until(kShowMs, [&] { return session->windows(QStringLiteral("KIRO")).size() == 1; }));

    // As after "Aceptar": the counters reset, and a new game can be chosen.
    const Nodes after = bus.dump_until(
        [](const Nodes& nodes) { return name_described(nodes, kPlay) == QLatin1String("00"); });
    EXPECT_EQ(name_described(after, kPlay).toStdString(), "00");
    EXPECT_EQ(name_described(after, QStringLiteral("PUNTAJE")).toStdString(), "0");
    const QString novato = item_named(test_support::kLevelFacts[0]);
    const Nodes novice = where(after, [&](const Node& n) { return n.name == novato; });
    ASSERT_EQ(novice.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(press({novice.front()}));
    const Nodes next = bus.dump_until([](const Nodes& nodes) {
        const Nodes n = described(nodes, kNumber);
        return n.size() == 4 && n.front().enabled;
    });
    EXPECT_EQ(name_described(next, kPlay).toStdString(), "1");
    EXPECT_EQ(broken(next), std::nullopt);
    EXPECT_TRUE(kiro.program->running());
    EXPECT_EQ(own_lines(kiro.program->standard_error()), "");
}

// KIRO hands over to FINAL as on its close box, and FINAL then ends the
// program with 0, as on its own.
TEST_F(DestroyedWindows, KiroHandsOverToFinalWhichEndsTheProgram) {
    ASSERT_TRUE(session->xdotool({QStringLiteral("windowclose"), kiro.window}));
    const std::optional<WindowId> farewell = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(farewell) << "FINAL did not open; stderr: " << kiro.standard_error();
    EXPECT_TRUE(session->windows(QStringLiteral("KIRO")).empty());
    ASSERT_TRUE(session->xdotool({QStringLiteral("windowclose"), *farewell}));
    ASSERT_TRUE(kiro.program->wait_for_exit(kShowMs)) << "the program goes on without windows";
    EXPECT_FALSE(kiro.program->crashed());
    EXPECT_EQ(kiro.program->exit_code(), 0);
    EXPECT_EQ(own_lines(kiro.program->standard_error()), "");
}

}  // namespace
}  // namespace kiro::e2e

// SPDX-License-Identifier: GPL-3.0-or-later
// KIRO as a screen reader meets it on a real desktop: the program on a private
// X server and D-Bus session with Qt's accessibility bridge on, the AT-SPI
// registry started by the bus as a desktop starts it, and a python probe that
// reads and operates the controls over AT-SPI.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/atspi.h"
#include "tests/e2e/formulas.h"
#include "tests/e2e/kiro_session.h"
#include "tests/e2e/processes.h"
#include "tests/e2e/x_test.h"
#include "tests/support/number_locales.h"
#include "tests/support/player_facts.h"

namespace kiro::e2e {
namespace {

using atspi::buttons;
using atspi::described;
using atspi::kProbeMs;
using atspi::name_described;
using atspi::names;
using atspi::Node;
using atspi::Nodes;
using atspi::parse;
using atspi::Role;
using atspi::where;

QString formula_slot(int k) {
    return QStringLiteral("NUMERO %1 DE LA FORMULA").arg(k);
}
QString sign_slot(int k) {
    return QStringLiteral("OPERADOR %1 DE LA FORMULA").arg(k);
}

class Accessible : public XTest {
  protected:
    void SetUp() override {
        XTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            cannot_run_here(QStringLiteral("no xdotool"));
            return;
        }
        if (const std::optional<QString> missing = atspi::missing_here()) {
            cannot_run_here(*missing);
            return;
        }
        ASSERT_NO_FATAL_FAILURE(bus.start(*session));
        ASSERT_NO_FATAL_FAILURE(kiro.start(*session));
        program = kiro.program;
    }

    void TearDown() override {
        // The program first, while the bus it talks to is still there.
        if (program != nullptr) {
            program->stop();
        }
        bus.stop();
    }

    std::unique_ptr<QProcess> start_probe(const QStringList& arguments) {
        return bus.start_probe(arguments);
    }
    std::optional<QByteArray> probe(const QStringList& arguments) { return bus.probe(arguments); }
    Nodes dump() { return bus.dump(); }

    // A probe that reports name changes for `seconds`, once the program would
    // tell it of them; null, with a failure added, if it does not start.
    std::unique_ptr<QProcess> watch_names(int seconds) {
        std::unique_ptr<QProcess> watch =
            start_probe({QStringLiteral("watch"), QString::number(seconds)});
        if (!watch->waitForReadyRead(kProbeMs) ||
            watch->readLine().trimmed() != QByteArray("ready")) {
            ADD_FAILURE() << "the watch did not start: "
                          << watch->readAllStandardError().toStdString();
            return nullptr;
        }
        return watch;
    }

    // The name changes of the message line that a watch saw, once it has ended.
    static Nodes message_changes(QProcess& watch) {
        if (!watch.waitForFinished(kProbeMs)) {
            ADD_FAILURE() << "the watch did not finish";
            return {};
        }
        return described(parse(watch.readAllStandardOutput()), QStringLiteral("MENSAJE"));
    }

    Nodes dump_until(const std::function<bool(const Nodes&)>& ready) {
        return bus.dump_until(ready);
    }

    // Keys, which the program takes in order; the caller waits for what they bring.
    void key(const QString& keys) const { kiro.key(keys); }

    // Starts a novice game; the tree once the dealt numbers can be pressed.
    Nodes new_game() {
        key(QStringLiteral("F2"));
        return dump_until([](const Nodes& nodes) {
            const Nodes n = described(nodes, QStringLiteral("NUMERO A UTILIZAR"));
            return n.size() == 4 && n.front().enabled;
        });
    }

    atspi::Bus<XSession> bus;
    KiroOnX kiro;
    Program* program = nullptr;  // KIRO's
};

TEST_F(Accessible, ScreenReaderReadsAndPlaysKiro) {
    // At start: every control is there with its name, the entry row disabled.
    const Nodes start = dump();
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(names(where(start, [](const Node& n) { return n.role == Role::Frame; })),
              QStringList{QStringLiteral("KIRO")});
    const Nodes numbers = described(start, QStringLiteral("NUMERO A UTILIZAR"));
    ASSERT_EQ(numbers.size(), 4u);
    for (const Node& n : numbers) {
        EXPECT_EQ(n.role, Role::PushButton);
        EXPECT_EQ(n.name, QStringLiteral("0"));
        EXPECT_FALSE(n.enabled);
    }
    const QStringList operators{"SUMA", "RESTA", "MULTIPLICACION", "DIVISION"};
    const Nodes operator_buttons = where(buttons(start), [&](const Node& n) {
        return operators.contains(n.name) && n.description.isEmpty();
    });
    EXPECT_EQ(names(operator_buttons), operators);
    for (const Node& n : operator_buttons) {
        EXPECT_FALSE(n.enabled) << n.name.toStdString();
    }
    EXPECT_EQ(
        name_described(start, QStringLiteral("NUMERO A BUSCAR. ") +
                                  QString::fromLatin1(test_support::kHowToStart.data(),
                                                      qsizetype(test_support::kHowToStart.size()))),
        QStringLiteral("0"));
    EXPECT_EQ(name_described(start, QStringLiteral("PUNTAJE")), QStringLiteral("00000"));
    EXPECT_EQ(name_described(start, QStringLiteral("NUMERO DE JUGADA")), QStringLiteral("000"));
    EXPECT_EQ(names(where(buttons(start), [](const Node& n) { return n.name == "IGUAL"; })).size(),
              1);
    EXPECT_EQ(names(where(start, [](const Node& n) { return n.name == "RELOJ"; })).size(), 8);
    EXPECT_EQ(name_described(start, QStringLiteral("BORRA LO ULTIMO INGRESADO")),
              QStringLiteral("CLEAR"));

    // Between games the marquee scrolls unannounced: the message line's name
    // is the whole warning, which its steps leave alone.
    const QString warning = QString::fromLatin1(test_support::kMarqueeWarning.data(),
                                                qsizetype(test_support::kMarqueeWarning.size()));
    const Nodes idle = dump_until([&](const Nodes& nodes) {
        return name_described(nodes, QStringLiteral("MENSAJE")) == warning;
    });
    EXPECT_EQ(name_described(idle, QStringLiteral("MENSAJE")).toStdString(), warning.toStdString());
    const std::unique_ptr<QProcess> idle_watch = watch_names(3);
    ASSERT_TRUE(idle_watch);
    const Nodes idle_changes = message_changes(*idle_watch);
    EXPECT_LE(idle_changes.size(), 1u)
        << "the marquee's steps were announced: " << names(idle_changes).join('|').toStdString();

    // A game: the numbers and the target read as the window shows them.
    const Nodes dealt = new_game();
    const Nodes offered = described(dealt, QStringLiteral("NUMERO A UTILIZAR"));
    ASSERT_EQ(offered.size(), 4u);
    QStringList captions;
    int sum = 0;
    for (const Node& n : offered) {
        ASSERT_TRUE(n.enabled);
        ASSERT_EQ(n.name.size(), 1) << n.name.toStdString();
        ASSERT_TRUE(n.name.front() >= QLatin1Char('1') && n.name.front() <= QLatin1Char('9'));
        ASSERT_FALSE(captions.contains(n.name)) << "four different numbers";
        captions << n.name;
        sum += n.name.toInt();
    }
    const QString target = name_described(dealt, QStringLiteral("NUMERO A BUSCAR"));
    bool is_number = false;
    target.toInt(&is_number);
    ASSERT_TRUE(is_number) << target.toStdString();
    EXPECT_EQ(name_described(dealt, QStringLiteral("NUMERO DE JUGADA")), QStringLiteral("1"));
    EXPECT_EQ(name_described(dealt, QStringLiteral("MENSAJE")), QString());

    // The first number through the accessible Press action.
    ASSERT_TRUE(offered.front().actions.contains(QStringLiteral("Press"), Qt::CaseInsensitive));
    ASSERT_TRUE(probe({QStringLiteral("press"), offered.front().path}));
    const Nodes pressed = dump_until(
        [&](const Nodes& nodes) { return name_described(nodes, formula_slot(1)) == captions[0]; });
    EXPECT_EQ(name_described(pressed, formula_slot(1)), captions[0]);
    for (const Node& n : described(pressed, QStringLiteral("NUMERO A UTILIZAR"))) {
        EXPECT_FALSE(n.enabled) << "numbers wait for an operator";
    }

    // The rest of the play by keys, the main row's plus and the keypad's.
    key(QStringLiteral("plus"));
    key(captions[1]);
    key(QStringLiteral("KP_Add"));
    key(captions[2]);
    key(QStringLiteral("plus"));
    const Nodes entered = dump_until(
        [&](const Nodes& nodes) { return name_described(nodes, formula_slot(3)) == captions[2]; });
    EXPECT_EQ(name_described(entered, formula_slot(2)), captions[1]);
    EXPECT_EQ(name_described(entered, formula_slot(3)), captions[2]);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(name_described(entered, sign_slot(k)), QStringLiteral("SUMA"));
    }

    // The last number judges the play; the message line announces the verdict.
    const std::unique_ptr<QProcess> watch = watch_names(3);
    ASSERT_TRUE(watch);
    key(captions[3]);

    const bool right = sum == target.toInt();
    const QString verdict = right ? QStringLiteral("OK ... BUENA RESPUESTA !")
                                  : QStringLiteral("%1 = %2 ... TU ESTABAS BUSCANDO %3")
                                        .arg(captions.join(QStringLiteral(" + ")))
                                        .arg(sum)
                                        .arg(target);
    const Nodes judged = dump_until([&](const Nodes& nodes) {
        return name_described(nodes, QStringLiteral("MENSAJE")) == verdict;
    });
    EXPECT_EQ(name_described(judged, QStringLiteral("MENSAJE")), verdict);
    EXPECT_EQ(name_described(judged, QStringLiteral("PUNTAJE")),
              right ? QStringLiteral("10") : QStringLiteral("-3"));
    EXPECT_EQ(name_described(judged, QStringLiteral("NUMERO DE JUGADA")), QStringLiteral("2"));
    EXPECT_EQ(name_described(judged, formula_slot(1)), QString());
    EXPECT_EQ(name_described(judged, sign_slot(1)), QString());

    const Nodes announced = message_changes(*watch);
    EXPECT_TRUE(names(announced).contains(verdict))
        << "no name change of the message line to the verdict; seen: "
        << names(announced).join(QLatin1Char('|')).toStdString();

    // Leaving: the farewell window reads too, its links as links.
    key(QStringLiteral("ctrl+x"));
    const Nodes farewell = dump_until(
        [](const Nodes& nodes) { return !described(nodes, QStringLiteral("PAGINA WEB")).empty(); });
    const Nodes web = described(farewell, QStringLiteral("PAGINA WEB"));
    const Nodes mail = described(farewell, QStringLiteral("CORREO ELECTRONICO"));
    ASSERT_EQ(web.size(), 1u);
    ASSERT_EQ(mail.size(), 1u);
    for (const Node& link : {web.front(), mail.front()}) {
        EXPECT_EQ(link.role, Role::Link);
        EXPECT_FALSE(link.name.isEmpty());
        EXPECT_TRUE(link.actions.contains(QStringLiteral("Press"), Qt::CaseInsensitive));
    }
    EXPECT_FALSE(where(farewell,
                       [](const Node& n) {
                           return n.role == Role::Image && n.showing && !n.name.isEmpty() &&
                                  n.name != "RELOJ";
                       })
                     .empty())
        << "the banner has a name";

    EXPECT_TRUE(program->running());
    // The bridge on, the program still prints nothing.
    EXPECT_EQ(own_lines(program->standard_error()), "");
}

// A Spanish desktop, whose locale writes numbers with a decimal comma: the
// game still writes them its own way, and Qt's words are Spanish.

// A formula of play: the keys that enter it and its text in the message.

// A value as the game writes it, by Qt's conversion that ignores the locale:
// 15 significant digits, no zero before the point.
QString point_text(double value) {
    QString text = QString::number(value, 'g', 15);
    if (text.startsWith(QLatin1String("0."))) {
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1String("-0."))) {
        text.remove(1, 1);
    }
    return text;
}

// The formula of the four numbers whose value, worked from left to right, is
// a fraction between -1 and 1 with the shortest text; a/b/c/d with a the
// smallest is one, so there always is one. No whole target equals it.
Formula fraction_below_one(const std::array<int, 4>& numbers) {
    Formula best;
    const std::array<QString, 4> keys{QStringLiteral("plus"), QStringLiteral("minus"),
                                      QStringLiteral("x"), QStringLiteral("KP_Divide")};
    for (const Formula& f : formulas(numbers, keys)) {
        if (f.value != std::floor(f.value) && std::fabs(f.value) < 1 &&
            (best.keys.isEmpty() || point_text(f.value).size() < point_text(best.value).size())) {
            best = f;
        }
    }
    return best;
}

class SpanishDesktop : public Accessible {
  protected:
    void SetUp() override {
        // The locale must be there for the program to switch to it.
        locale.to(kSpanish);
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        for (const char* name : {"LANG", "LC_ALL"}) {
            saved.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
            qputenv(name, kSpanish);
        }
        Accessible::SetUp();
    }

    void TearDown() override {
        Accessible::TearDown();
        for (const auto& [name, was_set, value] : saved) {
            if (was_set) {
                qputenv(name, value);
            } else {
                qunsetenv(name);
            }
        }
    }

    static constexpr char kSpanish[] = "es_ES.UTF-8";
    test_support::LocaleSwitch locale;
    std::vector<std::tuple<const char*, bool, QByteArray>> saved;
};

TEST_F(SpanishDesktop, FractionsWithAPointAndTheFinalBoxInSpanish) {
    constexpr int kPlays = test_support::kPlaysPerGame;
    const int wrong = test_support::kLevelFacts[0].wrong;
    Nodes nodes = new_game();
    for (int play = 1; play <= kPlays; ++play) {
        SCOPED_TRACE(play);
        const Nodes offered = described(nodes, QStringLiteral("NUMERO A UTILIZAR"));
        ASSERT_EQ(offered.size(), 4u);
        std::array<int, 4> numbers{};
        for (std::size_t i = 0; i < 4; ++i) {
            numbers[i] = offered[i].name.toInt();
            ASSERT_TRUE(numbers[i] >= 1 && numbers[i] <= 9) << offered[i].name.toStdString();
        }
        const QString target = name_described(nodes, QStringLiteral("NUMERO A BUSCAR"));
        const Formula formula = fraction_below_one(numbers);
        ASSERT_FALSE(formula.keys.isEmpty());
        for (const QString& k : formula.keys) {
            key(k);
        }
        const QString verdict = QStringLiteral("%1 = %2 ... TU ESTABAS BUSCANDO %3")
                                    .arg(formula.text, point_text(formula.value), target);
        const QString next = QString::number(play + 1);
        nodes = dump_until([&](const Nodes& tree) {
            return name_described(tree, QStringLiteral("MENSAJE")) == verdict &&
                   (play == kPlays ||
                    name_described(tree, QStringLiteral("NUMERO DE JUGADA")) == next);
        });
        ASSERT_EQ(name_described(nodes, QStringLiteral("MENSAJE")).toStdString(),
                  verdict.toStdString());
        if (play < kPlays) {
            EXPECT_EQ(name_described(nodes, QStringLiteral("PUNTAJE")),
                      QString::number(-wrong * play));
        }
    }

    // Every play wrong at the novice level: the box's prompt and its only button.
    const QString prompt =
        QStringLiteral("FIN DEL JUEGO, SU PUNTAJE ES DE %1").arg(-wrong * kPlays);
    const auto box_open = [&](const Nodes& tree) {
        return !where(tree, [&](const Node& n) { return n.name == prompt; }).empty();
    };
    const Nodes box = dump_until(box_open);
    ASSERT_TRUE(box_open(box)) << "no final box reading " << prompt.toStdString();
    const Nodes accept =
        where(buttons(box), [](const Node& n) { return n.name == QLatin1String("Aceptar"); });
    ASSERT_EQ(accept.size(), 1u) << names(buttons(box)).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(where(buttons(box), [](const Node& n) { return n.name == "OK"; }).empty());

    ASSERT_TRUE(probe({QStringLiteral("press"), accept.front().path}));
    EXPECT_FALSE(box_open(dump_until([&](const Nodes& tree) { return !box_open(tree); })));
    EXPECT_TRUE(program->running());
    EXPECT_EQ(own_lines(program->standard_error()), "");
}

}  // namespace
}  // namespace kiro::e2e

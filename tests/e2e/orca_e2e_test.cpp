// SPDX-License-Identifier: GPL-3.0-or-later
// KIRO played by ear: the real screen reader, Orca, on a private X server
// under a window manager, with a D-Bus session, a runtime folder (and so a
// speech server), a home and a process namespace of its own, so that it
// neither sees nor disturbs a player's Orca; the help opened and closed, and
// a short game played from the keyboard as a player does, never a window
// focused by hand. What Orca speaks is read from its debug log,
// which records every utterance as "SPEECH OUTPUT: '...'", written to a
// terminal so that each line arrives as it is written.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/e2e/formulas.h"
#include "tests/e2e/kiro_session.h"
#include "tests/e2e/processes.h"
#include "tests/e2e/screens.h"
#include "tests/e2e/x_test.h"
#include "tests/support/player_facts.h"

namespace kiro::e2e {
namespace {

// Orca starts in tens of seconds on a loaded machine, then speaks within one or two.
constexpr int kOrcaStartMs = 60000;
constexpr int kSpeechMs = 20000;

// The terminal that Orca's debug log goes to, read on a thread of its own so
// that Orca never waits on a full terminal.
class TerminalLog {
  public:
    TerminalLog() = default;
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;
    ~TerminalLog() {
        stop_ = true;
        if (reader_.joinable()) {
            reader_.join();
        }
        if (master_ >= 0) {
            ::close(master_);
        }
    }

    // The terminal's path, for the writer to open; nullopt if none can be had.
    std::optional<QString> open() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
            return std::nullopt;
        }
        std::array<char, 128> name{};
        if (::ptsname_r(master_, name.data(), name.size()) != 0) {
            return std::nullopt;
        }
        reader_ = std::thread([this] { read_all(); });
        return QString::fromLocal8Bit(name.data());
    }

    // Every line so far, without the terminal's carriage returns.
    QStringList lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        QString text = QString::fromUtf8(text_);
        text.remove(QLatin1Char('\r'));
        QStringList all = text.split(QLatin1Char('\n'));
        all.removeLast();  // the line still being written
        return all;
    }

  private:
    void read_all() {
        std::array<char, 65536> buffer{};
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 50) <= 0 || (fd.revents & POLLIN) == 0) {
                // Before the writer opens the terminal and after it closes it,
                // the master reports a hang-up: wait for the writer.
                if (fd.revents & POLLHUP) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                continue;
            }
            const ssize_t got = ::read(master_, buffer.data(), buffer.size());
            if (got > 0) {
                std::lock_guard<std::mutex> lock(mutex_);
                text_.append(buffer.data(), got);
            }
        }
    }

    int master_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QByteArray text_;
};

// Where Orca's releases differ though a listener hears the same game, each
// row from the release it names on; the newest row at or below the running
// release applies. Orca 43 (Debian 12, with Qt 6.4) says a notification's
// role before its words and echoes a number key as "4 ". Orca 48 (Debian 13,
// with Qt 6.8) speaks an announcement's words alone and echoes a number key
// as "4", the words of an entry of that one number; and Qt 6.8's bridge
// warns, where Qt 6.4 only noted for debugging, of each of Orca's requests
// for an object gone from Orca's cache, of an event kind Orca 48 subscribes
// to that Qt does not know, and of text events from widgets without a text
// interface. Orca 51 (Debian unstable, with Qt 6.11) says the number of a
// number key once, as the entry's words.
struct OrcaRelease {
    int major = 0;
    bool echoes_number_as_entry = false;
    std::vector<QLatin1StringView> bridge_notes;
};

const std::vector<OrcaRelease>& orca_releases() {
    // What Qt's bridge warns of from Qt 6.8 on, as the releases of Orca
    // beside it ask.
    const std::vector<QLatin1StringView> bridge_warnings{
        QLatin1StringView("qt.accessibility.atspi: Could not find accessible on path: "),
        QLatin1StringView("qt.accessibility.atspi: Subscription string not handled: "),
        QLatin1StringView("qt.accessibility.atspi: Received text event for invalid interface.")};
    static const std::vector<OrcaRelease> all{
        {43, false, {}},
        {48, true, bridge_warnings},
        {51, false, bridge_warnings},
    };
    return all;
}

// The row for Orca's major version, as `orca --version` gives it ("48.1").
std::optional<OrcaRelease> orca_release(const QProcessEnvironment& environment) {
    const auto version =
        run_tool(QStringLiteral("orca"), {QStringLiteral("--version")}, environment);
    static const QRegularExpression major(QStringLiteral(R"((\d+)\.\d+)"));
    const QRegularExpressionMatch m = major.match(version.value_or(QString()));
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const int running = m.captured(1).toInt();
    std::optional<OrcaRelease> found;
    for (const OrcaRelease& row : orca_releases()) {
        if (row.major <= running || !found) {
            found = row;
        }
    }
    return found;
}

// What Orca said, in order, from its log: "SPEECH OUTPUT: 'KIRO frame.'{...}".
QStringList utterances(const QStringList& lines) {
    static const QRegularExpression said(
        QStringLiteral(R"(SPEECH OUTPUT: '(.*)'( voice=\S+)? ?\{.*\}$)"));
    QStringList all;
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = said.match(line);
        if (m.hasMatch()) {
            all << m.captured(1);
        }
    }
    return all;
}

// A play as the game says it: "JUGADA 2. A BUSCAR 9. NUMEROS 4, 3, 6 Y 2".
struct Deal {
    int play = 0;
    int target = 0;
    std::array<int, 4> numbers{};
};

std::optional<Deal> deal_in(const QString& words) {
    static const QRegularExpression dealt(
        QStringLiteral(R"(JUGADA (\d)\. A BUSCAR (-?\d+)\. NUMEROS (\d), (\d), (\d) Y (\d))"));
    const QRegularExpressionMatch m = dealt.match(words);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    Deal deal{m.captured(1).toInt(), m.captured(2).toInt(), {}};
    for (int i = 0; i < 4; ++i) {
        deal.numbers[i] = m.captured(3 + i).toInt();
    }
    return deal;
}

// The formulas of the numbers as the test types them.
std::vector<Formula> formulas(const std::array<int, 4>& numbers) {
    return e2e::formulas(numbers, {QStringLiteral("plus"), QStringLiteral("minus"),
                                   QStringLiteral("x"), QStringLiteral("slash")});
}

// The game judges a formula right when its value, rounded to single precision, is the target.
bool is_right(const Formula& f, int target) {
    return static_cast<float>(f.value) == static_cast<float>(target);
}

// Words as KIRO says a shown formula: "3 - 1 = -.5" is "3 MENOS 1 ES MENOS 0.5".
QString said(const QString& shown) {
    static const std::array<std::pair<QLatin1StringView, QLatin1StringView>, 5> words{{
        {QLatin1StringView("+"), QLatin1StringView("MAS")},
        {QLatin1StringView("-"), QLatin1StringView("MENOS")},
        {QLatin1StringView("*"), QLatin1StringView("POR")},
        {QLatin1StringView("/"), QLatin1StringView("ENTRE")},
        {QLatin1StringView("="), QLatin1StringView("ES")},
    }};
    QStringList out;
    for (QString word : shown.split(QLatin1Char(' '))) {
        const auto symbol = std::find_if(words.begin(), words.end(),
                                         [&](const auto& w) { return word == w.first; });
        if (symbol != words.end()) {
            out << symbol->second;
            continue;
        }
        const bool negative = word.size() > 1 && word.startsWith(QLatin1Char('-'));
        if (negative) {
            word.remove(0, 1);
        }
        if (word.size() > 1 && word.startsWith(QLatin1Char('.')) && word[1].isDigit()) {
            word.prepend(QLatin1Char('0'));
        }
        if (negative) {
            word.prepend(QLatin1String("MENOS "));
        }
        out << word;
    }
    return out.join(QLatin1Char(' '));
}

// Orca in a process namespace of its own, where one can be made: Orca quits
// at once where it sees another Orca of the same user, and in the namespace
// it sees only itself, and takes its speech server with it as it goes. Root
// makes one as it is, with its own /proc mounted over a /proc made private
// first, so that nothing reaches the system's (in a chroot the root cannot be
// made private as a whole); anyone else through a user namespace, which a
// chroot cannot make. The command that runs a program in it, or nullopt.
std::optional<QStringList> own_namespace(const QProcessEnvironment& environment) {
    const QStringList process{QStringLiteral("unshare"), QStringLiteral("--pid"),
                              QStringLiteral("--fork"), QStringLiteral("--kill-child")};
    const std::array<QStringList, 2> forms{
        process + QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"),
                              QStringLiteral("unchanged"), QStringLiteral("--"),
                              QStringLiteral("sh"), QStringLiteral("-c"),
                              QStringLiteral("mount --make-rprivate /proc && "
                                             "mount -t proc proc /proc && exec \"$0\" \"$@\"")},
        process + QStringList{QStringLiteral("--user"), QStringLiteral("--map-current-user"),
                              QStringLiteral("--mount-proc"), QStringLiteral("--")},
    };
    for (const QStringList& form : forms) {
        if (run_tool(form.first(), form.mid(1) + QStringList{QStringLiteral("true")},
                     environment)) {
            return form;
        }
    }
    return std::nullopt;
}

// Whether an Orca of this user runs, as Orca itself asks.
bool another_orca(const QProcessEnvironment& environment) {
    const auto others = run_tool(QStringLiteral("pgrep"),
                                 {QStringLiteral("-u"), QString::number(::getuid()),
                                  QStringLiteral("-x"), QStringLiteral("orca")},
                                 environment);
    return others && !others->trimmed().isEmpty();
}

class ByEar : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        for (const char* tool : {"orca", "dbus-daemon", "xdotool", "unshare", "pgrep"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                cannot_run_here(QStringLiteral("no %1").arg(QString::fromLatin1(tool)));
                return;
            }
        }
        // Without a namespace of its own Orca runs as it is, where no other does.
        QStringList command = own_namespace(session->environment()).value_or(QStringList{});
        if (command.isEmpty() && another_orca(session->environment())) {
            cannot_run_here(QStringLiteral(
                "another Orca runs for this user, and no process namespace can be made here"));
            return;
        }
        command << QStringLiteral("orca");
        ASSERT_TRUE(home.isValid());

        // Orca's settings, caches and the accessibility bus's files in a home of
        // the test's own, and a private session bus that starts that bus.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "DBUS_SESSION_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"}) {
            saved.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
        }
        const QString root = home.path();
        for (const auto& [name, folder] :
             {std::pair{"HOME", ""}, std::pair{"XDG_CONFIG_HOME", "/.config"},
              std::pair{"XDG_DATA_HOME", "/.local/share"},
              std::pair{"XDG_CACHE_HOME", "/.cache"}}) {
            const QString path = root + QString::fromLatin1(folder);
            ASSERT_TRUE(QDir().mkpath(path));
            qputenv(name, QFile::encodeName(path));
        }
        bus = &session->launch(QStringLiteral("dbus-daemon"),
                               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus->started());
        ASSERT_TRUE(poll_until(kSpeechMs, [&] { return bus->standard_output().endsWith('\n'); }))
            << "the session bus did not start";
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->standard_output().trimmed());
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        // Asked on the private bus: Orca, even for its version, may start an
        // accessibility bus, and the X server then names it to all.
        const std::optional<OrcaRelease> running = orca_release(session->environment());
        ASSERT_TRUE(running) << "no version from orca --version";
        release = *running;

        const std::optional<QString> terminal = log.open();
        ASSERT_TRUE(terminal) << "no terminal for Orca's log";
        command << QStringLiteral("--debug-file=%1").arg(*terminal)
                << QStringLiteral("--user-prefs=%1").arg(root + QStringLiteral("/orca"))
                << QStringLiteral("--disable=braille,main-window");
        orca = &session->launch(command.first(), command.mid(1));
        ASSERT_TRUE(orca->started());
        // Orca's first words, "Screen reader on", come once it listens.
        ASSERT_TRUE(poll_until(kOrcaStartMs, [&] { return !utterances(log.lines()).isEmpty(); }))
            << "Orca did not start: " << orca->standard_output().toStdString()
            << orca->standard_error().toStdString();

        ASSERT_NO_FATAL_FAILURE(kiro.start(*session));
        program = kiro.program;
    }

    void TearDown() override {
        for (Program* p : {program, orca, bus}) {
            if (p != nullptr) {
                p->stop();
            }
        }
        for (const auto& [name, was_set, value] : saved) {
            was_set ? qputenv(name, value) : qunsetenv(name);
        }
        // What a listener heard, for the record and for a failure's reader.
        std::cout << "Orca said:\n";
        for (const QString& u : utterances(log.lines())) {
            std::cout << "  " << u.toStdString() << "\n";
        }
        // After a failure, the end of Orca's log too: the events it had, or had not.
        if (HasFailure()) {
            const QStringList lines = log.lines();
            std::cout << "The end of Orca's log:\n";
            for (qsizetype i = std::max<qsizetype>(0, lines.size() - 300); i < lines.size(); ++i) {
                std::cout << "  " << lines[i].toStdString() << "\n";
            }
        }
    }

    // Waits until Orca says something, after what it was heard to say before,
    // for which `wanted` holds; that utterance, or nullopt with a failure added.
    std::optional<QString> hear(const QString& what,
                                const std::function<bool(const QString&)>& wanted) {
        std::optional<QString> found;
        poll_until(kSpeechMs, [&] {
            const QStringList said = utterances(log.lines());
            for (qsizetype i = heard; i < said.size(); ++i) {
                if (wanted(said[i])) {
                    heard = i + 1;
                    found = said[i];
                    return true;
                }
            }
            return false;
        });
        if (!found) {
            ADD_FAILURE() << "Orca did not say " << what.toStdString();
        }
        return found;
    }

    // Words as a listener hears them: Orca 51 closes up the space before an
    // ellipsis ("OK... BUENA"), which sounds the same.
    static QString as_heard(QString words) {
        return words.replace(QLatin1String(" ..."), QLatin1String("..."));
    }

    // Orca says these words, on their own or after the role of what says them.
    std::optional<QString> hear_words(const QString& words) {
        const QString wanted = as_heard(words);
        return hear(words, [&](const QString& u) {
            const QString heard = as_heard(u);
            const QString said =
                heard.endsWith(QLatin1Char('.')) && !wanted.endsWith(QLatin1Char('.'))
                    ? heard.chopped(1)
                    : heard;
            return said == wanted || said.endsWith(QLatin1Char(' ') + wanted);
        });
    }

    std::optional<QString> hear_containing(const QString& words) {
        const QString wanted = as_heard(words);
        return hear(words, [&](const QString& u) { return as_heard(u).contains(wanted); });
    }

    // Enters a formula key by key as a player who listens does: each entry is
    // heard confirmed, the formula so far, before the next key; the last key
    // is pressed and its verdict left to the caller. Keys sent faster than
    // Orca speaks flood its event queue, whose pruning drops the words.
    void enter(const Formula& f) {
        const QStringList shown = f.text.split(QLatin1Char(' '));
        ASSERT_EQ(shown.size(), f.keys.size());
        for (qsizetype i = 0; i + 1 < f.keys.size(); ++i) {
            ASSERT_TRUE(session->key(f.keys[i]));
            const QString entry = said(shown.mid(0, i + 1).join(QLatin1Char(' ')));
            // Where the key's echo says the same words, the entry is the second saying.
            if (i == 0 && release.echoes_number_as_entry) {
                ASSERT_TRUE(hear_words(entry));
            }
            ASSERT_TRUE(hear_words(entry));
        }
        ASSERT_TRUE(session->key(f.keys.last()));
    }

    void keys(const QStringList& keys) const {
        for (const QString& k : keys) {
            ASSERT_TRUE(session->key(k));
        }
    }

    OrcaRelease release;
    QTemporaryDir home;
    std::vector<std::tuple<const char*, bool, QByteArray>> saved;
    TerminalLog log;
    qsizetype heard = 0;
    Program* bus = nullptr;
    Program* orca = nullptr;
    KiroOnX kiro;
    Program* program = nullptr;  // KIRO's
};

TEST_P(ByEar, OrcaSpeaksAShortGamePlayedFromTheKeyboard) {
    // The window as the window manager focuses it, then how to start, which
    // the target says while no game runs.
    ASSERT_TRUE(hear_containing(QStringLiteral("KIRO")));
    const QString how_to_start = QString::fromLatin1(test_support::kHowToStart.data(),
                                                     qsizetype(test_support::kHowToStart.size()));
    ASSERT_TRUE(hear_containing(how_to_start));

    // The help: a window with its title, its text box by name; Escape closes
    // it and the window manager gives KIRO the focus back.
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("F1")}));
    ASSERT_TRUE(session->wait_for_window(kHelpTitle));
    ASSERT_TRUE(hear_containing(QStringLiteral("AYUDA DE KIRO")));
    ASSERT_TRUE(hear_containing(QStringLiteral("REGLAS DEL JUEGO")));
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(session->wait_for_no_window(kHelpTitle));
    ASSERT_TRUE(hear_containing(QStringLiteral("KIRO")));

    // The state key between games.
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("F5")}));
    ASSERT_TRUE(hear_words(how_to_start));

    // The deal, as the game starts.
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("F2")}));
    const std::optional<QString> first =
        hear(QStringLiteral("the first deal"),
             [](const QString& u) { return deal_in(u) && deal_in(u)->play == 1; });
    ASSERT_TRUE(first);
    Deal deal = *deal_in(*first);

    // Refused keys say why.
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("plus")}));
    ASSERT_TRUE(hear_words(QStringLiteral("FALTA UN NUMERO")));
    int missing = 1;
    while (std::find(deal.numbers.begin(), deal.numbers.end(), missing) != deal.numbers.end()) {
        ++missing;
    }
    ASSERT_NO_FATAL_FAILURE(keys({QString::number(missing)}));
    ASSERT_TRUE(hear_words(QStringLiteral("%1 NO ESTA EN LA JUGADA").arg(missing)));

    // Entries and CLEAR, each confirmed, operators as words; the state on request.
    const QString a = QString::number(deal.numbers[0]);
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("BackSpace")}));
    ASSERT_TRUE(hear_words(QStringLiteral("NO HAY NADA QUE BORRAR !")));
    ASSERT_NO_FATAL_FAILURE(keys({a}));
    ASSERT_TRUE(hear_words(a));
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("plus")}));
    ASSERT_TRUE(hear_words(a + QStringLiteral(" MAS")));
    QStringList left;
    for (int i = 1; i < 4; ++i) {
        left << QString::number(deal.numbers[i]);
    }
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("F5")}));
    ASSERT_TRUE(hear_words(QStringLiteral("JUGADA 1 DE %6. A BUSCAR %1. QUEDAN %2, %3 Y %4. "
                                          "FORMULA %5 MAS. PUNTAJE 0.")
                               .arg(deal.target)
                               .arg(left[0], left[1], left[2], a)
                               .arg(test_support::kPlaysPerGame)));
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("BackSpace")}));
    ASSERT_TRUE(hear_words(QStringLiteral("BORRADO MAS, QUEDA ") + a));
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("BackSpace")}));
    ASSERT_TRUE(hear_words(QStringLiteral("BORRADO %1, FORMULA VACIA").arg(a)));

    // A right formula: the verdict with the score, then the next deal.
    const auto next_deal = [&](const QString& verdict, int play) -> std::optional<Deal> {
        const std::optional<QString> said = hear_containing(verdict);
        if (!said) {
            return std::nullopt;
        }
        const std::optional<Deal> next = deal_in(*said);
        EXPECT_TRUE(next && next->play == play) << said->toStdString();
        return next;
    };
    const std::vector<Formula> all = formulas(deal.numbers);
    const auto right = std::find_if(all.begin(), all.end(),
                                    [&](const Formula& f) { return is_right(f, deal.target); });
    ASSERT_NE(right, all.end()) << "every target can be reached";
    ASSERT_NO_FATAL_FAILURE(enter(*right));
    std::optional<Deal> next =
        next_deal(QStringLiteral("OK ... BUENA RESPUESTA ! PUNTAJE 10. "), 2);
    ASSERT_TRUE(next);
    deal = *next;

    // A wrong one, whole numbers only, so that its value reads plainly.
    const std::vector<Formula> second = formulas(deal.numbers);
    const auto wrong = std::find_if(second.begin(), second.end(), [&](const Formula& f) {
        return !f.text.contains(QLatin1Char('/')) && !is_right(f, deal.target);
    });
    ASSERT_NE(wrong, second.end());
    ASSERT_NO_FATAL_FAILURE(enter(*wrong));
    next = next_deal(said(QStringLiteral("%1 = %2 ... TU ESTABAS BUSCANDO %3. PUNTAJE 7. ")
                              .arg(wrong->text)
                              .arg(static_cast<long long>(wrong->value))
                              .arg(deal.target)),
                     3);
    ASSERT_TRUE(next);
    deal = *next;

    // Invalid ones to the end, a number used twice; the last before the end-of-game box.
    const QString invalid = QStringLiteral("JUGADA INVALIDA ... HA REPETIDO UNO DE LOS NUMEROS !");
    for (int play = 3; play <= test_support::kPlaysPerGame; ++play) {
        const auto n = [&](int i) { return QString::number(deal.numbers[i]); };
        const QString plus = QStringLiteral("plus");
        ASSERT_NO_FATAL_FAILURE(enter({{n(0), plus, n(0), plus, n(1), plus, n(2)},
                                       QStringLiteral("%1 + %1 + %2 + %3").arg(n(0), n(1), n(2)),
                                       0}));
        const QString verdict =
            said(QStringLiteral("%1 PUNTAJE %2").arg(invalid).arg(10 - 3 - 3 * (play - 2)));
        if (play < test_support::kPlaysPerGame) {
            next = next_deal(verdict + QStringLiteral(". "), play + 1);
            ASSERT_TRUE(next);
            deal = *next;
        } else {
            ASSERT_TRUE(hear_containing(verdict));  // as the box's name
        }
    }
    // One right, one wrong, the rest invalid: below zero from five plays on.
    constexpr int score = 10 - 3 - 3 * (test_support::kPlaysPerGame - 2);
    static_assert(score < 0, "said with MENOS below");
    const QString end = QStringLiteral("FIN DEL JUEGO, SU PUNTAJE ES DE %1").arg(score);
    ASSERT_TRUE(hear_containing(end));

    // The box closed, KIRO focused again by the window manager; the last
    // score on request; then FINAL, focused as it opens: its name and
    // heading, its links by Tab with their addresses, and out through its
    // exit button.
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("Return")}));
    ASSERT_TRUE(poll_until(kSpeechMs,
                           [&] { return session->windows(QStringLiteral("KIRO")).size() == 1; }));
    ASSERT_TRUE(session->wait_for_focus(kiro.window));
    ASSERT_TRUE(hear_containing(QStringLiteral("KIRO")));
    // The box's line once, as the box opened.
    const QStringList so_far = utterances(log.lines());
    EXPECT_EQ(std::count_if(so_far.begin(), so_far.end(),
                            [&](const QString& u) { return u.contains(end); }),
              1)
        << "the end-of-game line is said once";
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("F5")}));
    ASSERT_TRUE(hear_words(QStringLiteral("ULTIMO PUNTAJE MENOS %1. ").arg(-score) + how_to_start));
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("ctrl+x")}));
    const auto farewell = session->wait_for_window(QStringLiteral("FINAL"));
    ASSERT_TRUE(farewell);
    ASSERT_TRUE(session->wait_for_focus(*farewell)) << "FINAL does not have the focus";
    const std::optional<QString> final_heard = hear_containing(QStringLiteral("FINAL"));
    ASSERT_TRUE(final_heard);
    if (!as_heard(*final_heard).contains(as_heard(QStringLiteral("Otro programa de ...")))) {
        ASSERT_TRUE(hear_containing(QStringLiteral("Otro programa de ...")));
    }
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("Tab")}));
    ASSERT_TRUE(hear_containing(QStringLiteral(KIRO_WEB_ADDRESS)));
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("Tab")}));
    ASSERT_TRUE(hear_containing(QStringLiteral(KIRO_CONTACT_EMAIL)));
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("Tab")}));
    ASSERT_TRUE(hear_containing(QStringLiteral("salir")));
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("Return")}));
    ASSERT_TRUE(program->wait_for_exit(kSpeechMs));
    EXPECT_EQ(program->exit_code(), 0);
    // Nothing on standard error but Qt's note of a key that Orca, busy
    // speaking, let wait for its answer longer than Qt waits: Qt then handles
    // the key itself, and the game goes on as the test has just heard; and
    // the bridge's notes of this Orca's release, after the lines of the
    // tests' one table of libraries' lines.
    QStringList errors =
        QString::fromStdString(own_lines(program->standard_error())).split(QLatin1Char('\n'));
    errors.removeIf([&](const QString& line) {
        return line.isEmpty() ||
               line.startsWith(QLatin1String("QSpiApplication::keyEventError ")) ||
               std::any_of(release.bridge_notes.begin(), release.bridge_notes.end(),
                           [&](QLatin1StringView note) { return line.startsWith(note); });
    });
    EXPECT_EQ(errors.join(QLatin1Char('\n')).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Desktops, ByEar, ::testing::Values(Desktop::managed, Desktop::openbox),
                         desktop_name);

}  // namespace
}  // namespace kiro::e2e

// SPDX-License-Identifier: GPL-3.0-or-later
// The harness's keys as a window receives them: every key the end-to-end
// tests press reaches a probe window with exactly the modifiers it names (and
// Shift where its symbol is on the shifted level), and none stays held.
#include <QString>
#include <QStringList>
#include <string>

#include "tests/e2e/processes.h"
#include "tests/e2e/x_test.h"

namespace kiro::e2e {
namespace {

struct KeyCase {
    const char* key;       // as the tests press it
    const char* received;  // the probe's line: the keysym, then the modifiers held
};

// Every key the tests press, on a US keyboard as Xvfb has it.
constexpr KeyCase kKeys[] = {
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"ctrl+x", "x ctrl"},
    {"alt+F4", "F4 alt"},
    {"Return", "Return"},
    {"BackSpace", "BackSpace"},
    {"Delete", "Delete"},
    {"plus", "plus shift"},
    {"minus", "minus"},
    {"x", "x"},
    {"KP_Add", "KP_Add"},
    {"KP_Divide", "KP_Divide"},
    {"1", "1"},
    {"2", "2"},
    {"3", "3"},
    {"4", "4"},
    {"5", "5"},
    {"6", "6"},
    {"7", "7"},
    {"8", "8"},
    {"9", "9"},
};

class Keys : public XTest {};

TEST_F(Keys, ArriveWithExactlyTheModifiersNamed) {
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    Program& probe = session->launch(QStringLiteral(KIRO_X_PYTHON),
                                     {QStringLiteral(KIRO_X_KEYS), QStringLiteral("probe")});
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(poll_until(10000, [&] { return probe.standard_output().startsWith("ready\n"); }))
        << probe.standard_error().toStdString();
    QStringList wanted{QStringLiteral("ready")};
    for (const KeyCase& c : kKeys) {
        ASSERT_TRUE(session->key(QString::fromLatin1(c.key))) << c.key;
        wanted << QString::fromLatin1(c.received);
        // One line per key, before the next is pressed.
        const auto lines = [&] {
            return QString::fromUtf8(probe.standard_output()).split('\n', Qt::SkipEmptyParts);
        };
        poll_until(5000, [&] { return lines().size() >= wanted.size(); });
        EXPECT_EQ(lines().join('|').toStdString(), wanted.join('|').toStdString()) << c.key;
    }
    EXPECT_TRUE(probe.running()) << probe.standard_error().toStdString();
}

TEST_F(Keys, AKeyHeldAfterTheLastFailsTheStep) {
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    // xdotool's keydown leaves the key held, as a release sent elsewhere does.
    ASSERT_TRUE(session->xdotool({QStringLiteral("keydown"), QStringLiteral("a")}));
    EXPECT_FALSE(session->key(QStringLiteral("F2")));
    ASSERT_TRUE(session->xdotool({QStringLiteral("keyup"), QStringLiteral("a")}));
    EXPECT_TRUE(session->key(QStringLiteral("F2")));
}

}  // namespace
}  // namespace kiro::e2e

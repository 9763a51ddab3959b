// SPDX-License-Identifier: GPL-3.0-or-later
// The stderr-silence checks drop only the listed library lines, exactly as
// listed: anything else, a listed line's variant included, stays the program's.
#include <gtest/gtest.h>

#include <QByteArray>
#include <string>

#include "tests/e2e/processes.h"
#include "tests/support/case_names.h"

namespace kiro::e2e {
namespace {

using test_support::PrintTo;

// Feeds made-up standard error texts to own_lines and compares what comes back with the text
// expected. Each case pairs an input with its remainder, and one parameterized test runs them all.
// The inputs are built from two lines that the table read by own_lines has to list, one whole and
// one by its beginning, so a change to either entry there has to be matched here.
struct OwnLinesCase {
    const char* name;
    QByteArray standard_error;
    std::string own;
};

// The table has to hold this line without a * at its end: one case adds "/other" to it and expects
// the longer line to be kept.
const QByteArray kAtSpiLine =
    R"(qt.accessibility.atspi: AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress" "/org/a11y/atspi/accessible/root")";

// Stops where the object's number starts, so that a case can add 12 or 3071. The table's entry has
// to reach the last slash before its *, as the line without that slash is expected to be kept.
const QByteArray kGoneObjectLine =
    R"(qt.accessibility.atspi: Could not find accessible on path: "/org/a11y/atspi/accessible/)";

class OwnLines : public ::testing::TestWithParam<OwnLinesCase> {};

// Where the table cannot be read, own_lines returns a message instead, which fails even the case
// with no input.
TEST_P(OwnLines, KeepsAllButTheListedLibraryLines) {
    EXPECT_EQ(own_lines(GetParam().standard_error), GetParam().own);
}

// A kept line comes back with its newline, so the expected texts end in one. The input "\n" splits
// into two empty pieces: the last is dropped, the first is kept as an empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnLines,
    ::testing::Values(
        OwnLinesCase{"Nothing", "", ""},
        OwnLinesCase{"AListedLine", kAtSpiLine + "\n" + kAtSpiLine + "\n", ""},
        OwnLinesCase{"AListedLineWithoutItsEnd", kAtSpiLine, ""},
        OwnLinesCase{"TheProgramsLineAmongListedOnes",
                     kAtSpiLine + "\nkiro: something\n" + kAtSpiLine + "\n", "kiro: something\n"},
        OwnLinesCase{"AListedLineWithMore", kAtSpiLine + " \"/other\"\n",
                     (kAtSpiLine + " \"/other\"\n").toStdString()},
        OwnLinesCase{"APartOfAListedLine", kAtSpiLine.left(40) + "\n",
                     (kAtSpiLine.left(40) + "\n").toStdString()},
        OwnLinesCase{"AnEmptyLine", "\n", "\n"},
        OwnLinesCase{"ALineListedByItsBeginning",
                     kGoneObjectLine + "12\"\n" + kGoneObjectLine + "3071\"\n", ""},
        OwnLinesCase{"LessThanTheListedBeginning", kGoneObjectLine.chopped(1) + "\n",
                     (kGoneObjectLine.chopped(1) + "\n").toStdString()},
        OwnLinesCase{"TheBeginningElsewhereInALine", "kiro: " + kGoneObjectLine + "1\"\n",
                     ("kiro: " + kGoneObjectLine + "1\"\n").toStdString()},
        OwnLinesCase{"QtsLocaleWarning",
                     "Detected locale \"C\" with character encoding \"ANSI_X3.4-1968\", which is "
                     "not UTF-8.\n",
                     "Detected locale \"C\" with character encoding \"ANSI_X3.4-1968\", which is "
                     "not UTF-8.\n"}),
    test_support::CaseName());

}  // namespace
}  // namespace kiro::e2e

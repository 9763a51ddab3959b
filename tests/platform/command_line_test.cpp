// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace kiro::platform {
namespace {

using test_support::PrintTo;

// Checks two answers drawn from the command line: which request of the program's own it holds, and
// which one-line message explains a missing display. Each has a table of cases and a parameterised
// test that makes one call per row. The argument lists leave out the program's name, so their
// first element already counts.
struct RequestCase {
    const char* name;
    std::vector<const char*> arguments;
    Request expected;
};

// The first request wins, but the value of a Qt option is passed over: in "-title --help" the
// second word is a title, so the answer is Play. Double-dash spellings take a value too, so
// "--qwindowtitle --version --help" gives Help. An option with no value, like -reverse, or with a
// joined one, like -style=fusion, must not swallow the next word. Near misses count for nothing,
// since only exact spellings match.
const RequestCase kRequestCases[] = {
    {"NoArguments", {}, Request::Play},
    {"Version", {"--version"}, Request::Version},
    {"Help", {"--help"}, Request::Help},
    {"ShortHelp", {"-h"}, Request::Help},
    {"ShortHelpAfterQtOption", {"-style", "fusion", "-h", "--version"}, Request::Help},
    {"ShortHelpAsValueOfQtOption", {"-title", "-h"}, Request::Play},
    {"OtherArgumentsIgnored", {"foo", "-x", "--verbose", "7"}, Request::Play},
    {"NearMissesIgnored",
     {"--versions", "-version", "-help", "--Help", "--help=1", "-H", "--h", "-hh"},
     Request::Play},
    {"AfterOtherArguments", {"foo", "--version"}, Request::Version},
    {"FirstOneWins", {"--help", "--version"}, Request::Help},
    {"AfterQtOptionAndItsValue", {"-platform", "offscreen", "--version"}, Request::Version},
    {"BeforeQtOption", {"--help", "-style", "fusion"}, Request::Help},
    {"ValueOfQtOptionIsNoRequest", {"-title", "--help"}, Request::Play},
    {"ValueOfDoubleDashQtOption", {"--qwindowtitle", "--version", "--help"}, Request::Help},
    {"QtOptionWithoutValue", {"-reverse", "--version"}, Request::Version},
    {"QtOptionWithJoinedValue", {"-style=fusion", "--help"}, Request::Help},
    {"QtOptionLastWithNoValue", {"--version", "-platform"}, Request::Version},
    {"LoneQtOptionAtEnd", {"-platform"}, Request::Play},
};

class ReadRequest : public testing::TestWithParam<RequestCase> {};

TEST_P(ReadRequest, FindsTheProgramsOwnOptionOnly) {
    const RequestCase& c = GetParam();
    EXPECT_EQ(read_request(c.arguments), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ReadRequest, testing::ValuesIn(kRequestCases),
                         test_support::CaseName{});

// The message is plain text, so the tests sort its wordings into these kinds and look for a phrase
// typical of each.
enum class Reason { Platform, NoSession, Unreachable };

struct ReasonCase {
    const char* name;
    std::vector<const char*> arguments;
    // The rows fill it in the order platform variable, X11 display, Wayland display; fields left
    // out of a row are value-initialised unless the type gives defaults.
    DisplayEnvironment environment;
    Reason expected;
};

// A chosen platform outranks the display variables: "--platform nonsense" with display ":0" is
// still Platform. Empty strings count as unset, and -platform with no value names no platform, so
// both end as NoSession.
const ReasonCase kReasonCases[] = {
    {"NothingSet", {}, {}, Reason::NoSession},
    {"AllEmpty", {}, {"", "", ""}, Reason::NoSession},
    {"DeadX11", {}, {nullptr, ":93", nullptr}, Reason::Unreachable},
    {"DeadWayland", {}, {nullptr, nullptr, "wayland-93"}, Reason::Unreachable},
    {"PlatformOption", {"-platform", "nonsense"}, {}, Reason::Platform},
    {"DoubleDashPlatformOption",
     {"--platform", "nonsense"},
     {nullptr, ":0", nullptr},
     Reason::Platform},
    {"PlatformVariable", {}, {"nonsense", ":0", nullptr}, Reason::Platform},
    {"PlatformOptionWithoutValue", {"-platform"}, {}, Reason::NoSession},
};

class NoDisplayReason : public testing::TestWithParam<ReasonCase> {};

TEST_P(NoDisplayReason, SaysWhatIsMissing) {
    const ReasonCase& c = GetParam();
    const std::string line = no_display_reason(c.arguments, c.environment);
    // The message must stay on one line, so a line break even at its end fails.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_TRUE(line.starts_with("kiro: ")) << line;
    switch (c.expected) {
        case Reason::Platform:
            EXPECT_NE(line.find("-platform o QT_QPA_PLATFORM"), std::string::npos) << line;
            break;
        case Reason::NoSession:
            EXPECT_NE(line.find("ninguna sesión gráfica: ni DISPLAY ni WAYLAND_DISPLAY"),
                      std::string::npos)
                << line;
            break;
        case Reason::Unreachable:
            EXPECT_NE(line.find("no se pudo conectar con la sesión gráfica"), std::string::npos)
                << line;
            break;
    }
}

// CaseName turns each row's name into the test's name, so names must be unique within a table and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Environments, NoDisplayReason, testing::ValuesIn(kReasonCases),
                         test_support::CaseName{});

}  // namespace
}  // namespace kiro::platform

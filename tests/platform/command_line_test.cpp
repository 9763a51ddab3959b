// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/case_names.h"

namespace kiro::platform {
namespace {

using test_support::PrintTo;

// Feeds argument lists to read_request and checks which Request comes back. GoogleTest runs the
// one test body of ReadRequest once for each row of kRequestCases, so a new case needs just a new
// row. CaseName turns the row's name into the test's name, so names must be unique and hold
// letters, digits or underscores.
struct RequestCase {
    const char* name;
    std::vector<const char*> arguments;
    Request expected;
};

// The rows with a value after a Qt option expect that value to be skipped: in "--qwindowtitle
// --version --help" the title is "--version", so the first request is Help.
const RequestCase kRequestCases[] = {
    {"NoArguments", {}, Request::Play},
    {"Version", {"--version"}, Request::Version},
    {"Help", {"--help"}, Request::Help},
    {"OtherArgumentsIgnored", {"foo", "-x", "--verbose", "7"}, Request::Play},
    {"NearMissesIgnored",
     {"--versions", "-version", "-help", "--Help", "--help=1", "-h"},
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

}  // namespace
}  // namespace kiro::platform

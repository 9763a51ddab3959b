// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <string_view>

// Parameterised tests name their cases by a `name` field, so that the test
// output reads the case's name instead of a dump of its bytes.
namespace kiro::test_support {

template <class Case>
concept NamedCase = requires(const Case& c) {
    std::string_view(c.name);
};

// GoogleTest's printer for a case; a test file brings it into the case's
// namespace with `using kiro::test_support::PrintTo;` so that lookup finds it there.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The case's name as the test's name: the last argument of INSTANTIATE_TEST_SUITE_P.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace kiro::test_support

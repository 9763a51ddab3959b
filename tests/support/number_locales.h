// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <string>
#include <tuple>

#include "tests/support/case_names.h"

// Number texts must not change with the process's locale: tests of them run
// in the C locale and in locales that write a decimal comma.
namespace kiro::test_support {

// A locale's name as a test parameter, so that the test output reads the
// name (test_support::PrintTo) and not the address of a string.
struct NumberLocale {
    const char* name;
};

inline constexpr NumberLocale kNumberLocales[] = {{"C"}, {"es_ES.UTF-8"}, {"de_DE.UTF-8"}};

// Sets the C and the C++ locale of the process for the life of the object
// and puts back the ones before. Where the locale is not installed the test
// is skipped, except under CI, where `./kiro test` has generated it.
class LocaleSwitch {
  public:
    LocaleSwitch() = default;
    LocaleSwitch(const LocaleSwitch&) = delete;
    LocaleSwitch& operator=(const LocaleSwitch&) = delete;
    ~LocaleSwitch() {
        if (switched_) {
            std::locale::global(previous_);
            std::setlocale(LC_ALL, previous_c_.c_str());
        }
    }

    // Call from SetUp: a skip or failure there keeps the test body from running.
    void to(const char* name) {
        previous_c_ = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, name) == nullptr) {
            std::setlocale(LC_ALL, previous_c_.c_str());
            const std::string why = std::string("the locale ") + name +
                                    " is not installed (locale -a); ./kiro test generates it";
            if (const char* ci = std::getenv("CI"); ci != nullptr && *ci != '\0') {
                FAIL() << why;
            }
            GTEST_SKIP() << why;
        }
        previous_ = std::locale::global(std::locale(name));
        switched_ = true;
    }
    void to(NumberLocale locale) { to(locale.name); }

  private:
    bool switched_ = false;
    std::string previous_c_;
    std::locale previous_;
};

// A test run once in each of kNumberLocales.
class InNumberLocale : public ::testing::TestWithParam<NumberLocale> {
  protected:
    void SetUp() override { locale_.to(GetParam()); }

  private:
    LocaleSwitch locale_;
};

// "es_ES.UTF-8" as a test name's part: es_ES_UTF_8.
inline std::string locale_test_name(const char* locale) {
    std::string name = locale;
    for (char& c : name) {
        if (c == '.' || c == '-' || c == '@') {
            c = '_';
        }
    }
    return name;
}

// Names the runs of an InNumberLocale test after their locale.
struct LocaleTestName {
    std::string operator()(const ::testing::TestParamInfo<NumberLocale>& info) const {
        return locale_test_name(info.param.name);
    }
};

// The rows of a table, each in every one of kNumberLocales.
template <class Rows>
auto in_number_locales(const Rows& rows) {
    return ::testing::Combine(::testing::ValuesIn(rows), ::testing::ValuesIn(kNumberLocales));
}

// Names those runs after the row and the locale: NegativeFraction_es_ES_UTF_8.
struct RowInLocaleName {
    template <class Row>
    std::string operator()(
        const ::testing::TestParamInfo<std::tuple<Row, NumberLocale>>& info) const {
        return std::string(std::get<0>(info.param).name) + "_" +
               locale_test_name(std::get<1>(info.param).name);
    }
};

}  // namespace kiro::test_support

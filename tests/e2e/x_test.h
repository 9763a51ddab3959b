#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "tests/e2e/x_session.h"

namespace kiro::e2e {

// A test with its own X server. Where none can be started the test is
// skipped with the reason, except under CI, where that is a failure.
class XTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QString why_not;
        session = XSession::start(&why_not);
        if (session) {
            return;
        }
        if (!qEnvironmentVariableIsEmpty("CI")) {
            FAIL() << "no X server under CI: " << why_not.toStdString();
        }
        GTEST_SKIP() << "no X server can be started here: " << why_not.toStdString();
    }

    std::unique_ptr<XSession> session;
};

}  // namespace kiro::e2e

#pragma once
// A test suite on the Qt backend off screen: the backend started once for the suite, with the code pages of a
// Russian desktop, and each test on a clean window layer whose timers run only when fired.

#include <gtest/gtest.h>

namespace testsupport {

class QtScreenTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Fails the test when the backend did not start; a derived SetUp returns when HasFatalFailure().
    void SetUp() override;
    void TearDown() override;

private:
    static inline bool s_started = false;
};

}  // namespace testsupport

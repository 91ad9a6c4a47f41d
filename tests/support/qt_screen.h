#pragma once
// The Qt backend off screen for the test programs that draw: started once for the program, before its first
// test, and shut down after its last, before the program's static objects go. Each test runs on a clean window
// layer whose timers run only when fired, with the code pages of a Russian desktop.

#include <gtest/gtest.h>

#include <filesystem>

namespace testsupport {

// Whether the backend started for this program.
bool QtScreenStarted();

// What QtScreenTest does around each test, for fixtures that derive from another one.
void PrepareQtScreen();
void ClearQtScreen();

// The build's "screenshots" folder (made when missing), where pictures are kept for a person to look at.
std::filesystem::path ScreenshotsDir();

class QtScreenTest : public ::testing::Test
{
protected:
    // Fails the test when the backend did not start; a derived SetUp returns when HasFatalFailure().
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testsupport

// Context help of the tool: a topic's page goes to the desktop's viewer; a topic without one is told once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "basetool/tool_help.h"
#include "platform/win/help.h"
#include "tests/basetool/tool_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

class ToolHelpTest : public tooltest::ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        platform::win::SetDesktopViewerHook([this](const std::string& path) { m_shown.push_back(path); });
    }
    void TearDown() override
    {
        platform::win::SetDesktopViewerHook({});
        ToolTest::TearDown();
    }
    std::vector<std::string> m_shown;
};

TEST_F(ToolHelpTest, ATopicShowsItsPageAndAMissingPageIsToldOnce)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(basetool::ShowToolHelp(Paths(), 10));
    EXPECT_FALSE(basetool::ShowToolHelp(Paths(), 60));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("no help page is installed (help/10.html in " + Paths().help_folder + ")"), std::string::npos)
        << told;
    EXPECT_EQ(told.find("help page", told.find("help page") + 1), std::string::npos) << told;
    EXPECT_TRUE(m_shown.empty());

    // The station's pages of the same number, beside it in the program's data folder, are not the tool's.
    std::filesystem::create_directories(m_dir.Path() / "share/help");
    std::filesystem::create_directories(m_dir.Path() / "share/vesktool/help");
    testsupport::WriteFileText(m_dir / "share/help/60.html", "<p>station</p>");
    testsupport::WriteFileText(m_dir / "share/vesktool/help/60.html", "<p>Check and repair</p>");
    EXPECT_TRUE(basetool::ShowToolHelp(Paths(), 60));
    EXPECT_EQ(m_shown, std::vector<std::string>{m_dir / "share/vesktool/help/60.html"});
}

}  // namespace

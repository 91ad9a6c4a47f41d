#include "tests/support/qt_screen.h"

#include <stdlib.h>

#include "platform/ui/application.h"
#include "platform/ui/qt_backend.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

namespace {

namespace ui = platform::ui;

bool g_started = false;

class QtScreenEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);  // a platform the caller chose stays
        g_started = ui::InitializeQtUi();
    }
    void TearDown() override
    {
        ui::ShutdownUi();
        g_started = false;
    }
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new QtScreenEnvironment);

}  // namespace

bool QtScreenStarted()
{
    return g_started;
}

void PrepareQtScreen()
{
    ui::testing::Reset();
    ui::testing::SetManualTimers(true);
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
}

void ClearQtScreen()
{
    ui::testing::Reset();
    platform::win::SetCodePages(platform::win::DefaultCodePages());
}

std::filesystem::path ScreenshotsDir()
{
    const auto dir = std::filesystem::path(BinaryDir()) / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

void QtScreenTest::SetUp()
{
    ASSERT_TRUE(QtScreenStarted()) << "the Qt backend did not start";
    PrepareQtScreen();
}

void QtScreenTest::TearDown()
{
    ClearQtScreen();
}

}  // namespace testsupport

#include "tests/support/qt_screen.h"

#include <stdlib.h>

#include "platform/ui/application.h"
#include "platform/ui/qt_backend.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"

namespace testsupport {

namespace ui = platform::ui;

void QtScreenTest::SetUpTestSuite()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);  // also when run by hand
    s_started = ui::InitializeQtUi();
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
}

void QtScreenTest::TearDownTestSuite()
{
    ui::ShutdownUi();
}

void QtScreenTest::SetUp()
{
    ASSERT_TRUE(s_started) << "the Qt backend did not start";
    ui::testing::Reset();
    ui::testing::SetManualTimers(true);
}

void QtScreenTest::TearDown()
{
    ui::testing::Reset();
}

}  // namespace testsupport

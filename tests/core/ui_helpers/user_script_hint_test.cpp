#include "core/ui_helpers/user_script_hint.h"

#include <gtest/gtest.h>

#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "platform/win/code_page.h"
#include "tests/support/temp_dir.h"

TEST(UserScriptHint, NameWithoutFolderAndExtension)
{
    testsupport::TempDir dir;
    core::SetProfileFileName(dir / "vesk.ini");
    core::ProfileWriteString(core::ProfileSection::Scripts, "User1", "C:\\VESK\\SCRIPTS\\poll.boss.vks", false);
    core::ProfileWriteString(core::ProfileSection::Scripts, "User2", "x", false);
    core::ProfileWriteString(core::ProfileSection::Scripts, "User3", "/home/point/toss", false);
    EXPECT_EQ(core::GetUserScriptHint(1), "L - poll.boss\r\nR - Scripts setup");
    EXPECT_EQ(core::GetUserScriptHint(2), "Script not defined");
    EXPECT_EQ(core::GetUserScriptHint(3), "L - toss\r\nR - Scripts setup");
    EXPECT_EQ(core::GetUserScriptHint(5), "Script not defined");
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    core::SetUiLanguage(core::kLangRussian);
    EXPECT_EQ(core::GetUserScriptHint(1), core::AnsiText("Л - poll.boss\r\nП - Настройка скриптов"));
    core::SetUiLanguage(core::kLangEnglish);
    platform::win::SetCodePages(platform::win::DefaultCodePages());
}

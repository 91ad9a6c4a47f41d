// Language pickers, the version texts and the mailer quips.
#include <gtest/gtest.h>

#include "core/lang/mailer_quips.h"
#include "core/lang/ui_language.h"
#include "core/lang/version_info.h"
#include "platform/win/code_page.h"

TEST(LangText, PickersFollowTheUiLanguage)
{
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    struct Case
    {
        int language;
        std::string two;
        std::string three;
    };
    const Case cases[] = {
        {core::kLangEnglish, "Saved", "Saved"},
        {core::kLangGerman, "Saved", "Gespeichert"},  // pairs have no German: English stands
        {core::kLangRussian, core::AnsiText("Записано"), core::AnsiText("Записано")},
    };
    for (const auto& c : cases) {
        core::SetUiLanguage(c.language);
        EXPECT_EQ(core::LangText2("Saved", "Записано"), c.two);
        EXPECT_EQ(core::LangText3("Gespeichert", "Saved", "Записано"), c.three);
    }
    EXPECT_EQ(core::AnsiText("Записано").size(), 8u);  // one byte per letter in CP1251
    core::SetUiLanguage(core::kLangEnglish);
    platform::win::SetCodePages(platform::win::DefaultCodePages());
}

TEST(VersionInfo, KindsOfTheVersionBlock)
{
    EXPECT_EQ(core::GetVersionText(0), "Vesk/Morvane <build 01.12>");
    EXPECT_EQ(core::GetVersionText(5), "Vesk/Morvane<build 01.12>");
    EXPECT_EQ(core::GetVersionText(2), "01.12");
    EXPECT_EQ(core::GetVersionText(3), "");
    EXPECT_EQ(core::GetVersionText(1), "Vesk/Morvane");
    EXPECT_EQ(core::GetVersionInfoString(7), "01.12");
    EXPECT_EQ(core::GetVersionInfoString(99), "Vesk/Morvane");
    EXPECT_EQ(core::GetVersionNumber(6), 1);
    EXPECT_EQ(core::GetVersionNumber(7), 12);
    EXPECT_EQ(core::GetVersionNumber(0), 0);
}

TEST(MailerQuips, FourteenRowsInOrder)
{
    core::LoadMailerQuips();
    core::LoadMailerQuips();  // a reload replaces, it does not append
    const auto& quips = core::MailerQuips();
    ASSERT_EQ(quips.size(), 14u);
    EXPECT_EQ(quips.front(), "OS/2\tEqual Win*2");
    EXPECT_EQ(quips[9], "C&C\tYes Sir!");
    EXPECT_EQ(quips.back(), "Star Trek\tScotch me up beamy !");
}

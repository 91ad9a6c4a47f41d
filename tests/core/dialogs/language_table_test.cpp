// "lang.def" sections, loading the table, the language setting and the long-lived windows.
#include "core/dialogs/language_table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_setting.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "tests/support/temp_dir.h"

namespace ui = platform::ui;

namespace {

const char* const kLangDef = "// comment before the sections\r\n"
                             " @SECTION GERMANY is no header when indented\r\n"
                             "@SECTION GERMANY\r\n"
                             "\"IDD_ADRBOOK\"\r\n"
                             "\"Adressbuch\" trailing words are dropped\r\n"
                             "// a comment\r\n"
                             " an indented comment\r\n"
                             "\r\n"
                             "$Zeile mit Ende\r\n"
                             "\"Zwei\\Zeilen\"\r\n"
                             "\"kein Ende\r\n"
                             "\"nach dem Fehler\"\r\n"
                             "@END\r\n"
                             "\"after the end\"\r\n"
                             "@SECTION RUSSIANS are not Russian\r\n"
                             "\"russian entry\"\r\n"
                             "@\r\n";

class LanguageTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        testsupport::WriteFileText(m_dir / "VeskMsg.def",
                                   "SECTION USA\r\nE_CANLOLANF \"No lang.def\"\r\nE_FINLDEF \"Line %d\"\r\n");
        m_old_dir = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.Path());
        core::SetLanguageTable({});
        core::SetUiLanguage(core::kLangEnglish);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_old_dir);
        core::SetUiLanguage(core::kLangEnglish);
        core::SetMainWindowLanguageHook(nullptr);
        core::ClearLongLivedWindows();
        core::SetLanguageTable({});
    }

    testsupport::TempDir m_dir;
    std::filesystem::path m_old_dir;
};

}  // namespace

TEST(LanguageSection, EntriesCommentsAndErrors)
{
    const core::LanguageSection german = core::ParseLanguageSection(kLangDef, 1);
    const std::vector<std::string> want{"IDD_ADRBOOK",  "Adressbuch", "Zeile mit Ende\n",
                                        "Zwei\\Zeilen", "kein Ende",  "nach dem Fehler"};
    EXPECT_EQ(german.entries, want);
    EXPECT_EQ(german.unclosed_lines, std::vector<int>{11});
    // The header comparison covers the header's length only.
    const core::LanguageSection russian = core::ParseLanguageSection(kLangDef, 2);
    EXPECT_EQ(russian.entries, std::vector<std::string>{"russian entry"});
    EXPECT_TRUE(core::ParseLanguageSection(kLangDef, 0).entries.empty());
    EXPECT_TRUE(core::ParseLanguageSection("@SECTION RUSSIAN\n", 1).entries.empty());
}

TEST(LanguageSection, LinesAreReadIn398CharacterPieces)
{
    // A quoted line longer than the buffer: its first piece has no closing quote, the rest is an entry.
    const std::string line = "\"" + std::string(400, 'x') + "\"\n";
    const core::LanguageSection s = core::ParseLanguageSection("@SECTION GERMANY\n" + line, 1);
    ASSERT_EQ(s.entries.size(), 2u);
    EXPECT_EQ(s.entries[0].size(), 397u);
    EXPECT_EQ(s.unclosed_lines, std::vector<int>{2});
}

TEST_F(LanguageTableTest, LoadShowsErrorsAndLanguageZeroLeavesTheTable)
{
    core::SetLanguageTable({"kept"});
    core::LoadLanguageTable(1);  // no lang.def
    EXPECT_EQ(core::LanguageTable(), std::vector<std::string>{"kept"});
    ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
    EXPECT_EQ(ui::testing::BoxLog()[0].text, "No lang.def");
    testsupport::WriteFileText(m_dir / "lang.def", kLangDef);
    core::LoadLanguageTable(0);
    EXPECT_EQ(core::LanguageTable(), std::vector<std::string>{"kept"});
    core::LoadLanguageTable(1);
    EXPECT_EQ(core::LanguageTable().size(), 6u);
    EXPECT_EQ(ui::testing::BoxLog().back().text, "Line 11");
}

TEST_F(LanguageTableTest, LanguageSettingWritesEnglishWhenEmptyAndTellsTheMainWindow)
{
    std::vector<int> told;
    core::SetMainWindowLanguageHook([&](int language) { told.push_back(language); });
    testsupport::WriteFileText(m_dir / "lang.def", kLangDef);
    core::LoadLanguageSetting();
    EXPECT_EQ(core::UiLanguage(), core::kLangEnglish);
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Common, "Language", ""), "English");
    core::ProfileWriteString(core::ProfileSection::Common, "Language", "German", false);
    core::LoadLanguageSetting();
    EXPECT_EQ(core::UiLanguage(), core::kLangGerman);
    EXPECT_EQ(core::LanguageTable().front(), "IDD_ADRBOOK");
    core::ProfileWriteString(core::ProfileSection::Common, "Language", "german", false);  // exact names only
    core::LoadLanguageSetting();
    EXPECT_EQ(core::UiLanguage(), core::kLangGerman);
    EXPECT_EQ(told, (std::vector<int>{0, 1, 1}));
}

TEST_F(LanguageTableTest, RelocalizeCallsTheWindowsInOrder)
{
    std::string order;
    core::RegisterLongLivedWindow([&] { order += "mailer "; });
    core::RegisterLongLivedWindow([&] { order += "tosser "; });
    core::RegisterLongLivedWindow([&] { order += "search"; });
    core::RelocalizeWindows();
    EXPECT_EQ(order, "mailer tosser search");
}

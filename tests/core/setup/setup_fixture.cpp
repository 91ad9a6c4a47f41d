#include "tests/core/setup/setup_fixture.h"

#include <filesystem>

#include "core/config/config_list.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/boss_lookup.h"
#include "core/packers/packer_table.h"
#include "core/settings/profile_settings.h"
#include "core/setup/station_identity.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/temp_dir.h"

namespace setuptest {

void SetupDialogTest::SetUp()
{
    MsgBaseTest::SetUp();
    ASSERT_TRUE(platform::ui::InitializeUi(platform::ui::BackendKind::Headless));
    platform::ui::testing::Reset();
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    for (const char* name : {"VeskMsg.def", "lang.def"})
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/" + name, m_dir / name,
                                   std::filesystem::copy_options::overwrite_existing);
    core::SetUiLanguage(core::kLangEnglish);
    core::SetLanguageTable({});
    core::SetBossList(core::CConfigList());
    core::SetOwnAkaList(core::CConfigList());
    core::SetDataDirectory(m_dir.Str());
    core::LoadPackerTable(false);
}

void SetupDialogTest::TearDown()
{
    EXPECT_TRUE(platform::ui::testing::Failures().empty());
    platform::ui::testing::Reset();
    MsgBaseTest::TearDown();
}

std::vector<std::string> SetupDialogTest::BoxTexts() const
{
    std::vector<std::string> texts;
    for (const auto& box : platform::ui::testing::BoxLog())
        texts.push_back(Utf8(box.text));
    return texts;
}

std::string SetupDialogTest::Key(int section, const std::string& key) const
{
    return Utf8(core::ProfileGetString(section, key, "<missing>"));
}

std::string SetupDialogTest::Ansi(const std::string& utf8)
{
    return platform::win::FromUtf8(utf8, platform::win::CodePage::Cp1251);
}

std::string SetupDialogTest::Utf8(const std::string& ansi)
{
    return platform::win::ToUtf8(ansi, platform::win::CodePage::Cp1251);
}

}  // namespace setuptest

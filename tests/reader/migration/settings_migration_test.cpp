// The settings migration from "update.ini": sources of every type written by an independent writer, the profile
// read back by crudini, keys the profile holds kept, mappings without a readable source skipped, and a second
// start that changes nothing.
#include "reader/migration/settings_migration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/lang/version_info.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Le32(std::uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A list file: the 36-byte header (magic, count, five integers, the save time and its stamp), then LF lines.
std::string CfgFile(const std::vector<std::string>& items)
{
    std::string lines;
    for (const std::string& item : items)
        lines += item + "\n";
    const std::uint32_t time = 1000000000u;
    const std::uint32_t stamp = (0xFFFFFFFFu - time) / 148052u + 16995u;
    return Le32(0x54635461) + Le32(static_cast<std::uint32_t>(items.size())) + Le32(0) + Le32(0) + Le32(time) +
           Le32(stamp) + Le32(0) + Le32(0) + Le32(0) + lines;
}

class SettingsMigration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.Str());
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
    }
    void TearDown() override { std::filesystem::current_path(m_old); }

    std::string Get(const std::string& section, const std::string& key) const
    {
        const auto run = testsupport::RunPeer({"crudini", "--get", m_dir / "vesk.ini", section, key});
        if (run.exit_code != 0)
            return "<missing>";
        std::string value = run.output;
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
            value.pop_back();
        return value;
    }

    testsupport::TempDir m_dir;
    std::filesystem::path m_old;
};

TEST_F(SettingsMigration, CarriesEveryKindOfSourceAndKeepsWhatTheProfileHolds)
{
    ASSERT_TRUE(testsupport::RequirePeer("crudini"));
    core::ProfileWriteString(core::ProfileSection::Common, "Language", "German", false);
    core::ProfileWriteString(core::ProfileSection::Common, "SecondName", "Kept", false);
    core::ProfileWriteInt(core::ProfileSection::Editor, "MaxUueLines", 500, false);
    testsupport::WriteFileText(m_dir / "system.cfg", CfgFile({"Sergey\tOrlov\t2:5020/1.5", "second item"}));
    testsupport::WriteFileText(m_dir / "akas.cfg", CfgFile({"2:5020/1.5", "2:5020/1.6", "21:1/100"}));
    testsupport::WriteFileText(m_dir / "words.cfg", CfgFile({"Vesk point station"}));
    testsupport::WriteFileText(m_dir / "version.txt", "Mailer 2.31 beta edition\nsecond line\n");
    std::string numbers;
    for (int i = 0; i < 20; ++i)
        numbers += Le32(static_cast<std::uint32_t>(i * 100 - 300));
    testsupport::WriteFileText(m_dir / "numbers.bin", numbers);
    testsupport::WriteFileText(m_dir / "bosses.cfg", CfgFile({"2:5020/1\tpassword\tFido Hub\t"}));
    testsupport::WriteFileText(m_dir / "packers.cfg", CfgFile({"ignored", "ZIP\tzip -j %f %p\tunzip %f\t504B"}));
    testsupport::WriteFileText(m_dir / "misc.cfg", CfgFile({"TryCounter\t5\tmore"}));
    testsupport::WriteFileText(m_dir / "udefdisp.cfg", "");
    testsupport::WriteFileText(m_dir / "update.bak", "an older one\n");
    testsupport::WriteFileText(m_dir / "update.ini", "; carried from the old installation\n"
                                                     "Common,BeforeAnySource,0\n"
                                                     "system.cfg 1\n"
                                                     "Common,FirstName,0\n"
                                                     "Common,SecondName,1\n"
                                                     "Common,Address,2\n"
                                                     "akas.cfg 1\n"
                                                     "Common,Akas,0\n"
                                                     "words.cfg 2\n"
                                                     "Editor,Origin,1\n"
                                                     "version.txt 3\n"
                                                     "Editor,OldVersion,1\n"
                                                     "numbers.bin 4\n"
                                                     "Colors,RecipientPos,5\n"
                                                     "Colors,SizePos,20\n"
                                                     "bosses.cfg 0\n"
                                                     "Bosses,Boss0,0\n"
                                                     "packers.cfg 7\n"
                                                     "Packers,Packer0,1\n"
                                                     "Packers,Packer1,5\n"
                                                     "misc.cfg 9\n"
                                                     "Timeouts,Anything,0\n"
                                                     "missing.cfg 1\n"
                                                     "Common,FromMissing,0\n"
                                                     "C:\\OLD\\system.cfg 1\n"
                                                     "Common,FromDrive,0\n");
    ASSERT_TRUE(reader::MigrateSettings());

    EXPECT_EQ(Get("Common", "Language"), "German");  // present: kept
    EXPECT_EQ(Get("Common", "BeforeAnySource"), "<missing>");
    EXPECT_EQ(Get("Common", "FirstName"), "Sergey");
    EXPECT_EQ(Get("Common", "SecondName"), "Kept");
    EXPECT_EQ(Get("Common", "Address"), "2:5020/1.5");
    EXPECT_EQ(Get("Common", "Akas"), "2:5020/1.5,2:5020/1.6,21:1/100");
    EXPECT_EQ(Get("Editor", "Origin"), "point");
    EXPECT_EQ(Get("Editor", "OldVersion"), "2.31");
    EXPECT_EQ(Get("Colors", "RecipientPos"), "200");
    EXPECT_EQ(Get("Colors", "SizePos"), "<missing>");  // past the 20 values
    EXPECT_EQ(Get("Bosses", "Boss0"), "2:5020/1;password;Fido Hub;0;0");
    EXPECT_EQ(Get("Packers", "Packer0"), "ZIP,zip -j %f %p,unzip %f,504B");
    EXPECT_EQ(Get("Packers", "Packer1"), "<missing>");              // past the list's end
    EXPECT_EQ(Get("Timeouts", "TryCounter"), "TryCounter;5;more");  // the item names its key
    EXPECT_EQ(Get("Common", "FromMissing"), "<missing>");
    EXPECT_EQ(Get("Common", "FromDrive"), "<missing>");
    // The newer keys, where they are missing.
    EXPECT_EQ(Get("Common", "DefaultFreeze"), "0");
    EXPECT_EQ(Get("Common", "CharConversion"), "0");
    EXPECT_EQ(Get("Common", "ShortAreaList"), "1");  // "udefdisp.cfg" exists
    EXPECT_EQ(Get("Common", "LeftToolbar"), "1");    // "hideicon.cfg" does not
    EXPECT_EQ(Get("Editor", "AltColored"), "1");
    EXPECT_EQ(Get("Editor", "ClearTearline"), "0");
    EXPECT_EQ(Get("Editor", "NetmailOrigin"), "0");
    EXPECT_EQ(Get("Editor", "MaxUueLines"), "500");
    EXPECT_EQ(Get("Editor", "Tearline"), core::GetVersionText(0));
    EXPECT_EQ(Get("Purger", "DeleteSeenBy"), "0");
    EXPECT_EQ(Get("Purger", "NotProcAsaved"), "0");
    // "update.ini" became "update.bak", in place of the older one.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "update.ini"));
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "update.bak").rfind("; carried from", 0), 0u);

    // A second start finds no "update.ini" and changes nothing.
    const std::string profile = testsupport::ReadFileText(m_dir / "vesk.ini");
    EXPECT_FALSE(reader::MigrateSettings());
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "vesk.ini"), profile);
}

TEST_F(SettingsMigration, LanguageBecomesRussianOnlyWhereItIsMissingAndAHiddenToolbarStaysHidden)
{
    ASSERT_TRUE(testsupport::RequirePeer("crudini"));
    testsupport::WriteFileText(m_dir / "hideicon.cfg", "");
    testsupport::WriteFileText(m_dir / "update.ini", "\n");
    ASSERT_TRUE(reader::MigrateSettings());
    EXPECT_EQ(Get("Common", "Language"), "Russian");
    EXPECT_EQ(Get("Common", "LeftToolbar"), "0");
    EXPECT_EQ(Get("Common", "ShortAreaList"), "0");
}

}  // namespace

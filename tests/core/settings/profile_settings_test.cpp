#include "core/settings/profile_settings.h"

#include <gtest/gtest.h>

#include "core/settings/base_paths.h"
#include "core/settings/settings_loaders.h"
#include "tests/support/temp_dir.h"

namespace {

using core::ProfileSection;

class ProfileSettings : public testing::Test
{
protected:
    void SetUp() override { core::SetProfileFileName(m_dir / "vesk.ini"); }
    void Ini(const std::string& text) { testsupport::WriteFileText(m_dir / "vesk.ini", text); }
    std::string IniText() { return testsupport::ReadFileText(m_dir / "vesk.ini"); }

    testsupport::TempDir m_dir;
};

TEST_F(ProfileSettings, SectionNumbers)
{
    EXPECT_EQ(core::ProfileSectionName(0), "Common");
    EXPECT_EQ(core::ProfileSectionName(ProfileSection::TextImport), "TextImport");
    EXPECT_EQ(core::ProfileSectionName(20), "Fonts");
    for (int outside : {21, 99, -1}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(core::ProfileSectionName(outside), "General");
        core::ProfileWriteInt(outside, 'K' + std::to_string(outside + 1), outside, false);
        EXPECT_EQ(core::ProfileGetInt(-5, 'K' + std::to_string(outside + 1), 0), outside);
    }
    EXPECT_EQ(IniText(), "[General]\nK22=21\nK100=99\nK0=-1\n");
}

TEST_F(ProfileSettings, OnlyIfMissingWrites)
{
    Ini("[Common]\nSentinel=nokey\nEmpty=\nZero=0\nHuge=-999999\n");
    struct Case
    {
        const char* key;
        bool writes;
    };
    const Case strings[] = {{"Sentinel", true}, {"Empty", false}, {"Absent", true}};
    for (const auto& c : strings) {
        SCOPED_TRACE(c.key);
        const std::string before = core::ProfileGetString(ProfileSection::Common, c.key, "<missing>");
        core::ProfileWriteString(ProfileSection::Common, c.key, "new", true);
        EXPECT_EQ(core::ProfileGetString(ProfileSection::Common, c.key, "<missing>"), c.writes ? "new" : before);
    }
    const Case ints[] = {{"Zero", false}, {"Huge", true}, {"Missing", true}};
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key);
        const int before = core::ProfileGetInt(ProfileSection::Common, c.key, 12345);
        core::ProfileWriteInt(ProfileSection::Common, c.key, 7, true);
        EXPECT_EQ(core::ProfileGetInt(ProfileSection::Common, c.key, 12345), c.writes ? 7 : before);
    }
    core::ProfileWriteString(ProfileSection::Common, "Empty", "forced", false);
    EXPECT_EQ(core::ProfileGetString(ProfileSection::Common, "Empty", ""), "forced");
}

TEST_F(ProfileSettings, CommonStringIsCut)
{
    Ini("[Common]\nSysop=Vasily Pupkin\n");
    EXPECT_EQ(core::ProfileGetCommonString("Sysop", "", 6), "Vasily");
    EXPECT_EQ(core::ProfileGetCommonString("None", "default text", 7), "default");
}

TEST_F(ProfileSettings, EditorSettingsRanges)
{
    struct Case
    {
        const char* ini;
        int uue;
        int width;
        int seen_by;
    };
    const Case cases[] = {
        {"", 340, 80, 0},
        {"[Editor]\nMaxUueLines=5\nEditorWidth=100\nHideSeenBy=0\n", 340, 100, 1},
        {"[Editor]\nMaxUueLines=1000\nEditorWidth=101\n", 1000, 80, 0},
        {"[Editor]\nMaxUueLines=9\nEditorWidth=19\nHideSeenBy=1\n", 340, 80, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        Ini(c.ini);
        core::LoadEditorSettings();
        const auto s = core::CurrentEditorSettings();
        EXPECT_EQ(s.max_uue_lines, c.uue);
        EXPECT_EQ(s.editor_width, c.width);
        EXPECT_EQ(s.show_seen_by, c.seen_by);
    }
}

TEST_F(ProfileSettings, ColorsDefaultAndRead)
{
    Ini("[Colors]\nTextColor=255\n");
    core::LoadColorSettings();
    const auto c = core::CurrentColorSettings();
    EXPECT_EQ(c.text_color, 255u);
    EXPECT_EQ(c.subj_bgr_color, 0x4000u);
    EXPECT_EQ(c.even_color, 0x80ffu);
    EXPECT_EQ(c.text_line_dist, 14);
}

TEST_F(ProfileSettings, BossListStopsAtTheFirstGap)
{
    Ini("[Bosses]\nBoss0=2:5020/1;Boss;pw\nBoss2=2:5020/2;Other\n");
    std::vector<std::string> list{"stale"};
    core::LoadBossList(list);
    EXPECT_EQ(list, (std::vector<std::string>{"2:5020/1\tBoss\tpw"}));

    core::ProfileClearSection(ProfileSection::Bosses);
    core::SaveBossList({"2:5020/9\tNew", "2:5020/8\tSecond"});
    EXPECT_EQ(IniText(), "[Bosses]\nBoss0=2:5020/9;New\nBoss1=2:5020/8;Second\n");
}

TEST_F(ProfileSettings, SectionTextBlocks)
{
    using namespace std::string_literals;
    EXPECT_EQ(core::BuildProfileSectionText({"rar\ta", "zip\tb"}), "RAR=rar;a\0ZIP=zip;b\0\0"s);
    core::ProfileWriteSectionText(ProfileSection::Packers, core::BuildProfileSectionText({"rar\ta", "zip\tb"}));
    EXPECT_EQ(core::ProfileGetSectionText(ProfileSection::Packers, 1000), "RAR=rar;a\0ZIP=zip;b\0\0"s);
    core::ProfileClearSection(ProfileSection::Packers);
    EXPECT_EQ(IniText(), "");
}

TEST_F(ProfileSettings, TextImportSetting)
{
    Ini("[TextImport]\nA=Header text,12\nB=no comma\n");
    std::string text;
    int number = -1;
    core::GetTextImportSetting("A", text, number);
    EXPECT_EQ(text, "Header text");
    EXPECT_EQ(number, 12);
    core::GetTextImportSetting("B", text, number);
    EXPECT_EQ(text, "no comma");
    EXPECT_EQ(number, 0);
}

TEST_F(ProfileSettings, BasePathsDefaultUnderTheDataDirectory)
{
    Ini("[Common]\nInboundPath=/srv/in\n");
    core::LoadBasePaths("/home/point/Vesk");
    const auto p = core::CurrentBasePaths();
    EXPECT_EQ(p.base, "/home/point/Vesk");
    EXPECT_EQ(p.msg_base, "/home/point/Vesk/MsgBase");  // joined with '/', case kept
    EXPECT_EQ(p.inbound, "/srv/in");
    EXPECT_EQ(core::UtilPath(), "/home/point/Vesk/Util");
    Ini("[Common]\nBasePath=" + std::string(300, 'x') + "\n");
    core::LoadBasePaths("/d");
    EXPECT_EQ(core::BasePath(), std::string(core::kMaxFolderLength, 'x'));
}

}  // namespace

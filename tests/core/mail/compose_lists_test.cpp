// The kludge lists and the header, footer and origin templates of new mails.

#include <filesystem>

#include <gtest/gtest.h>

#include "core/mail/kludge_lists.h"
#include "core/mail/mail_templates.h"
#include "core/settings/profile_settings.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

class ComposeLists : public fixture::MsgBaseTest
{
};

TEST_F(ComposeLists, HiddenKludges)
{
    core::CConfigList list;
    core::LoadHiddenKludges(list, false);
    EXPECT_EQ(list.GetCount(), 13);
    EXPECT_EQ(list.GetAt(9), "RFC-");
    core::ProfileWriteString(core::ProfileSection::Editor, "HiddenKludges", "  PATH; Via ;", false);
    core::LoadHiddenKludges(list, false);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"PATH", " Via "}));  // trimmed whole, split untrimmed
    core::LoadHiddenKludges(list, true);
    EXPECT_EQ(list.GetCount(), 13);
    core::ProfileWriteString(core::ProfileSection::Editor, "HiddenKludges", "   ", false);
    core::LoadHiddenKludges(list, false);
    EXPECT_EQ(list.GetAt(0), "INTL");
}

TEST_F(ComposeLists, ExtraKludgeLines)
{
    core::CConfigList extra;
    extra.AddTail("TZUTC: 0300");
    extra.AddTail("X-TEST");
    core::SetExtraKludges(extra);
    std::string out;
    core::BuildExtraKludges(out, false);
    EXPECT_EQ(out, "\x01TZUTC: 0300\r\x01X-TEST\r");
    core::BuildExtraKludges(out, true);
    EXPECT_EQ(out, "\x01TZUTC: 0300\r\n\x01X-TEST\r\n");
    core::SetExtraKludges(core::CConfigList());
}

TEST_F(ComposeLists, OldHeaderListIsConvertedOnce)
{
    core::CConfigList old;
    old.AddTail("Hello, %T!");
    old.AddTail("Hi %F");
    ASSERT_EQ(old.SaveList("header.cfg", 0), 1);
    core::ProfileWriteInt(core::ProfileSection::Editor, "HeaderQ", 1, false);

    core::CConfigList list;
    core::LoadHeaderTemplates(list);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"Hello, %T!", "Hi %F"}));
    EXPECT_EQ(list.INT1, 1);
    EXPECT_EQ(list.INT2, 0);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "headers.def"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "header.bak"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "header.cfg"));
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "headers.def"), "Hello, %T!\nHi %F\n");
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Editor, "HeaderN", -5), 0);

    testsupport::WriteFileText(m_dir / "headers.def", "Only %T\n");
    core::LoadHeaderTemplates(list);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"Only %T"}));
}

TEST_F(ComposeLists, PickOrigin)
{
    testsupport::WriteFileText(m_dir / "origins.def", "First origin\nSecond origin\nThird origin\n");
    core::ProfileWriteInt(core::ProfileSection::Editor, "OriginQ", 1, false);
    core::ProfileWriteInt(core::ProfileSection::Editor, "OriginN", 5, false);
    core::ReloadOrigins();
    std::string out;
    EXPECT_EQ(core::PickOrigin(0, out, false), 1);
    EXPECT_EQ(out, "Second origin");
    EXPECT_EQ(core::PickOrigin(1, out, false), -1);
    core::ProfileWriteInt(core::ProfileSection::Editor, "OriginN", core::kRandomOrigin, false);
    core::ReloadOrigins();
    for (int i = 0; i < 50; ++i) {
        const int picked = core::PickOrigin(1, out, true);
        ASSERT_GE(picked, 0);
        ASSERT_LT(picked, 3);
        EXPECT_NE(out.find("origin"), std::string::npos);
    }
    // A named origin file comes first.
    testsupport::WriteFileText(m_dir / "mine.txt", "Mine\n");
    core::ProfileWriteString(core::ProfileSection::Editor, "OriginFile", m_dir / "mine.txt", false);
    core::ProfileWriteInt(core::ProfileSection::Editor, "OriginQ", 0, false);
    core::ReloadOrigins();
    EXPECT_EQ(core::PickOrigin(0, out, false), 0);
    EXPECT_EQ(out, "Mine");
    core::ReloadOrigins();
}

}  // namespace

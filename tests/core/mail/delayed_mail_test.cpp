#include "core/mail/delayed_mail.h"

#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/logs/status_channel.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

class RecordingReceiver : public core::StatusReceiver
{
public:
    std::vector<std::string> commands;
    int OnStatusCommand(const std::string& text) override
    {
        commands.push_back(text);
        return 1;
    }
};

class Delayed : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        fixture::Area echo;
        echo.tag = "SOME.ECHO";
        echo.base_name = "00000002";
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({echo}));
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    }

    std::string Folder() const { return BasePath("delayed"); }

    // A delayed-mail file written from the layout: tag field, header, text and its zero byte.
    void WriteFile(const std::string& name, const std::string& tag, fixture::Mail m, const std::string& text)
    {
        std::filesystem::create_directories(Folder());
        std::vector<std::uint8_t> bytes(100, 0);
        std::copy(tag.begin(), tag.end(), bytes.begin());
        m.text_length = static_cast<std::int32_t>(text.size() + 1);
        const auto h = fixture::MailBytes(m);
        bytes.insert(bytes.end(), h.begin(), h.end());
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        testsupport::WriteFileBytes(Folder() + "/" + name, bytes);
    }

    static std::string Hex(std::int64_t t)
    {
        char b[16];
        std::snprintf(b, sizeof b, "%x", static_cast<unsigned>(t));
        return b;
    }
};

TEST_F(Delayed, NamesCountUpFromTheStartOfTheDay)
{
    const std::int64_t now = 1800000000 + 5000;
    const std::int64_t start = (now + 3 * 86400) / 86400 * 86400;
    std::filesystem::create_directories(Folder());
    const auto first = core::FreeDelayedMailTime(Folder(), now, 3);
    EXPECT_EQ(first, start + 11);
    testsupport::WriteFileText(Folder() + "/" + Hex(first), "x");
    EXPECT_EQ(core::FreeDelayedMailTime(Folder(), now, 3), start + 12);
}

TEST_F(Delayed, DelayWritesTheWholeMail)
{
    core::MailHeader h;
    h.subject.Set("later");
    h.date.Set("07 Dec 26  12:30:00");
    h.status = core::kMailRead | core::kMailAnswered;
    const std::string big(140000, 'b');  // longer than the reader's text buffer
    ASSERT_EQ(core::DbAddMail(2, h, big), core::AREADB_OK);
    ASSERT_EQ(core::DelayMail(2, h, 2), 1);
    const auto names = [&] {
        std::vector<std::string> n;
        for (const auto& e : std::filesystem::directory_iterator(Folder()))
            n.push_back(e.path().filename().string());
        return n;
    }();
    ASSERT_EQ(names.size(), 1u);
    const auto bytes = testsupport::ReadFileBytes(Folder() + "/" + names[0]);
    ASSERT_EQ(bytes.size(), 100u + 238u + big.size() + 1u);
    EXPECT_EQ(fixture::TextAt(bytes, 0, 100), "SOME.ECHO");
    EXPECT_EQ(fixture::TextAt(bytes, 100, 72), "later");
    EXPECT_EQ(fixture::I32At(bytes, 100 + 184), static_cast<std::int32_t>(big.size() + 1));
    EXPECT_EQ(bytes[338], 'b');
    EXPECT_EQ(bytes.back(), 0);
}

TEST_F(Delayed, DueMailsComeBackUnreadAndGoneAreasReturn)
{
    const std::int64_t now = std::time(nullptr);
    fixture::Mail m;
    m.subject = "back again";
    m.date = "07 Dec 26  12:30:00";
    m.status = 0x1008 | 0x800;
    WriteFile(Hex(now - 100), "SOME.ECHO", m, "text one");
    m.subject = "area is gone";
    WriteFile(Hex(now - 50), "VANISHED.ECHO", m, "text two");
    m.subject = "not yet";
    WriteFile(Hex(now + 86400), "SOME.ECHO", m, "text three");
    WriteFile("notes.txt", "SOME.ECHO", m, "with an extension");

    RecordingReceiver receiver;
    core::SetStatusReceiver(&receiver);
    ASSERT_EQ(core::PresentDelayedMails(), 1);
    core::SetStatusReceiver(nullptr);
    EXPECT_EQ(receiver.commands, (std::vector<std::string>{"TOSSER_ADD_LISTBOX 2 mail(s) presented again"}));
    std::vector<core::MailHeader> all;
    ASSERT_TRUE(core::DbReadAllHeaders(2, all));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].subject.Get(), "back again");
    EXPECT_EQ(all[0].status, 0x800u);  // unread and not answered, other flags kept
    std::string text;
    ASSERT_EQ(core::DbGetMailText(2, all[0], text), core::AREADB_OK);
    EXPECT_EQ(text, "text one");

    const int gone = core::DbFindArea("VANISHED.ECHO");
    ASSERT_GE(gone, 0);
    ASSERT_TRUE(core::DbReadAllHeaders(gone, all));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].subject.Get(), "area is gone");

    EXPECT_FALSE(std::filesystem::exists(Folder() + "/" + Hex(now - 100)));
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/" + Hex(now - 50)));
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/" + Hex(now + 86400)));
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/notes.txt"));
}

TEST_F(Delayed, MailThatCannotBeStoredStays)
{
    // Every base name is taken, so the missing area cannot be created.
    core::DbCloseAreas();
    std::vector<fixture::Area> areas;
    for (int n = 0; n < 1000; ++n) {
        fixture::Area a;
        char name[16];
        std::snprintf(name, sizeof name, "%08d", n);
        a.tag = n == 0 ? "NETMAIL" : 'A' + std::to_string(n);
        a.base_name = name;
        areas.push_back(a);
    }
    fixture::WriteAreaList(Base(), areas);
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    fixture::Mail m;
    m.subject = "kept";
    const std::string name = Hex(std::time(nullptr) - 10);
    WriteFile(name, "NO.ROOM.LEFT", m, "x");
    EXPECT_EQ(core::PresentDelayedMails(), 1);
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/" + name));
}

TEST_F(Delayed, TagWithoutTerminatorIsCut)
{
    fixture::Mail m;
    m.subject = "s";
    WriteFile("1", std::string(100, 'T'), m, "t");
    core::DelayedMail d;
    ASSERT_TRUE(core::ReadDelayedMail(Folder() + "/1", d, true));
    EXPECT_EQ(d.tag, std::string(99, 'T'));
    EXPECT_EQ(d.text, "t");
    testsupport::WriteFileBytes(Folder() + "/2", std::vector<std::uint8_t>(337, 0));
    EXPECT_FALSE(core::ReadDelayedMail(Folder() + "/2", d, true));
}

}  // namespace

// Saving the editor's mail into the message base: one mail, a group, a change, and saves that fail and are
// tried again.

#include "reader/editor/save_mail.h"

#include <gtest/gtest.h>

#include <set>

#include "core/config/config_list.h"
#include "core/config/program_lists.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/netmail_writer.h"
#include "platform/ui/testing.h"
#include "tests/reader/editor/editor_fixture.h"

namespace {

namespace ui = platform::ui;
using reader::DraftMode;
using reader::MailDraft;
using reader::SaveOutcome;

using editor_test::kEcho;
constexpr int kNo = 7;
constexpr int kYes = 6;

class FakeEditor final : public reader::SaveMailHost
{
public:
    MailDraft draft;
    int destination_focused = 0;
    std::vector<std::string> recipients;

    MailDraft Draft() override { return draft; }
    void SetRecipient(const std::string& name, const std::string& address) override
    {
        draft.to = name;
        draft.destination = address;
        recipients.push_back(name);
    }
    void FocusDestination() override { ++destination_focused; }
};

class SaveMail : public editor_test::EditorBaseTest
{
protected:
    void SetUp() override
    {
        editor_test::EditorBaseTest::SetUp();
        core::SetBossList({});
        m_editor.draft.own_address = "2:5020/1.7";
        m_editor.draft.from = "Ivan Petrov";
        m_editor.draft.to = "All";
        m_editor.draft.subject = "Hello";
        m_editor.draft.body = "Body";
    }
    SaveOutcome Save(int area = kEcho, core::MailHeader changed = {}, int number = -1)
    {
        reader::SaveTarget target{area, changed, number};
        return reader::SaveMail(m_editor, target, m_receivers, m_group);
    }
    std::vector<core::MailHeader> Mails(int area)
    {
        std::vector<core::MailHeader> all;
        EXPECT_TRUE(core::DbReadAllHeaders(area, all));
        return all;
    }
    std::string TextOf(int area, const core::MailHeader& h)
    {
        std::string text;
        EXPECT_EQ(core::DbGetMailText(area, h, text), core::AREADB_OK);
        return text;
    }
    static std::size_t Count(const std::string& text, const std::string& what)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    FakeEditor m_editor;
    core::CConfigList m_receivers;
    reader::GroupProgress m_group;
};

TEST_F(SaveMail, EchoMailIsStoredForTheScan)
{
    ASSERT_EQ(Save(), SaveOutcome::Stored);
    const auto mails = Mails(kEcho);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].status, core::kMailToExport | core::kMailRead);
    EXPECT_TRUE(TextOf(kEcho, mails[0]).starts_with("\x01MSGID: 2:5020/1.7 "));
    EXPECT_EQ(core::DbGetAreaScanFlag(kEcho), 1);
    EXPECT_TRUE(ui::testing::BoxLog().empty());
}

TEST_F(SaveMail, FailedSaveThenRetryStoresOneSetOfKludges)
{
    m_editor.draft.netmail = true;
    m_editor.draft.destination = "2:5020";
    EXPECT_EQ(Save(0), SaveOutcome::Refused);
    EXPECT_EQ(m_editor.destination_focused, 1);
    ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
    EXPECT_NE(ui::testing::BoxLog()[0].text.find("2:5020"), std::string::npos);
    EXPECT_TRUE(Mails(0).empty());

    m_editor.draft.destination = "2:5020/2";
    ASSERT_EQ(Save(0), SaveOutcome::Stored);
    const auto mails = Mails(0);
    ASSERT_EQ(mails.size(), 1u);
    const std::string text = TextOf(0, mails[0]);
    EXPECT_EQ(Count(text, "\x01INTL"), 1u);
    EXPECT_EQ(Count(text, "\x01MSGID"), 1u);
    EXPECT_EQ(Count(text, "\x01PID"), 1u);
    EXPECT_EQ(Count(text, "Body"), 1u);
    EXPECT_EQ(m_editor.draft.body, "Body");  // the text box was never touched
}

TEST_F(SaveMail, ConversionPastAMailTextStopsTheSaveWithNothingStored)
{
    core::CharConversionList().RemoveAll();
    core::CharConversionList().AddTail("\xE4\tae");
    m_editor.draft.char_conversion = true;
    m_editor.draft.body = std::string(70000, '\xE4');  // 140000 bytes once converted
    EXPECT_EQ(Save(), SaveOutcome::Refused);
    ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
    EXPECT_NE(ui::testing::BoxLog()[0].text.find("131072"), std::string::npos);
    EXPECT_TRUE(Mails(kEcho).empty());
    EXPECT_EQ(m_editor.draft.body, std::string(70000, '\xE4'));

    m_editor.draft.body = std::string(60000, '\xE4');  // 120000 bytes: stored whole
    ui::testing::ClearBoxLog();
    ASSERT_EQ(Save(), SaveOutcome::Stored);
    const auto mails = Mails(kEcho);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(Count(TextOf(kEcho, mails[0]), "ae"), 60000u);
    core::CharConversionList().RemoveAll();
}

TEST_F(SaveMail, QuestionsThatStopTheSave)
{
    m_editor.draft.to = "A";
    ui::testing::QueueBoxAnswer(kNo);
    EXPECT_EQ(Save(), SaveOutcome::Refused);  // "DN_EFNMSWF"

    core::CConfigList bosses;
    bosses.AddTail("x\t2:5020/1\t\t\t2:5020/1.7\t\t\t\t\t\t\t\tAreaFix\t\t\tFileFix\t\t\t\t\t\t\t\t");
    core::SetBossList(bosses);
    m_editor.draft.to = " filefix ";
    ui::testing::QueueBoxAnswer(kNo);
    EXPECT_EQ(Save(), SaveOutcome::Refused);  // "DN_TMMBAFC"
    EXPECT_EQ(ui::testing::BoxLog().size(), 2u);
    EXPECT_TRUE(Mails(kEcho).empty());
    m_editor.draft.to = "Areafix";
    ui::testing::QueueBoxAnswer(kYes);
    EXPECT_EQ(Save(), SaveOutcome::Stored);
}

TEST_F(SaveMail, GroupGetsOneMailPerMemberEachWithItsSerial)
{
    m_receivers.AddTail("Friends\t3\tAnna\t2:5020/10\tBoris\t2:5020/11\tVera\t2:5020/12\t");
    m_receivers.AddTail("Nobody\t0\t");
    m_editor.draft.netmail = true;
    m_editor.draft.to = "::friends";
    ASSERT_EQ(Save(0), SaveOutcome::Stored);
    const auto mails = Mails(0);
    ASSERT_EQ(mails.size(), 3u);
    std::set<std::uint32_t> serials;
    for (const auto& m : mails)
        serials.insert(m.msgid_serial);
    EXPECT_EQ(serials.size(), 3u);
    EXPECT_EQ(mails[1].to.Get(), "Boris");
    EXPECT_EQ(mails[2].destination, (core::MailHeader::Address{2, 5020, 12, 0}));
    EXPECT_FALSE(m_group.active);

    // An unknown or empty group stores nothing and keeps the editor open with the group named in To.
    for (const char* marker : {"::Strangers", "::nobody"}) {
        ui::testing::ClearBoxLog();
        m_editor.draft.to = marker;
        m_editor.draft.destination = "2:5020/99";
        EXPECT_EQ(Save(0), SaveOutcome::Refused) << marker;
        EXPECT_EQ(m_editor.draft.to, marker);
        EXPECT_EQ(m_editor.draft.destination, "2:5020/99");
        EXPECT_EQ(Mails(0).size(), 3u);
    }
    EXPECT_EQ(ui::testing::BoxLog().size(), 0u);  // an empty group has no message of its own
}

TEST_F(SaveMail, FailedGroupMemberIsRetriedWithoutRepeatingTheOthers)
{
    m_receivers.AddTail("Friends\t3\tAnna\t2:5020/10\tBoris\t2:5020\tVera\t2:5020/12\t");
    m_editor.draft.netmail = true;
    m_editor.draft.to = "::Friends";
    EXPECT_EQ(Save(0), SaveOutcome::Refused);  // Boris has no valid address
    EXPECT_EQ(Mails(0).size(), 1u);
    EXPECT_EQ(m_editor.draft.to, "Boris");
    m_editor.draft.destination = "2:5020/11";
    ASSERT_EQ(Save(0), SaveOutcome::Stored);
    const auto mails = Mails(0);
    ASSERT_EQ(mails.size(), 3u);
    EXPECT_EQ(mails[0].to.Get(), "Anna");
    EXPECT_EQ(mails[1].to.Get(), "Boris");
    EXPECT_EQ(mails[2].to.Get(), "Vera");
}

TEST_F(SaveMail, ChangeRewritesOnlyTheMailStillInItsPlace)
{
    ASSERT_EQ(Save(), SaveOutcome::Stored);
    core::MailHeader stored = Mails(kEcho)[0];
    stored.status |= core::kMailExported;
    ASSERT_EQ(core::DbSetHdrByIndex(kEcho, 0, stored, true), core::AREADB_OK);

    m_editor.draft.mode = DraftMode::Change;
    m_editor.draft.body = "Changed";
    m_editor.draft.kept_reply_line = "\x01REPLY: 2:5020/3 abc";
    core::MailHeader stale = stored;
    stale.msgid_serial += 1000;
    EXPECT_EQ(Save(kEcho, stale, 0), SaveOutcome::Refused);  // "E_NEWMAILTF"
    EXPECT_EQ(ui::testing::BoxLog().size(), 1u);
    EXPECT_TRUE(TextOf(kEcho, Mails(kEcho)[0]).find("Changed") == std::string::npos);

    ASSERT_EQ(Save(kEcho, stored, 0), SaveOutcome::Stored);
    const auto mails = Mails(kEcho);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].status & (core::kMailExported | core::kMailToExport | core::kMailRead),
              core::kMailToExport | core::kMailRead);
    EXPECT_EQ(mails[0].reply_serial, 0xABCu);
    const std::string text = TextOf(kEcho, mails[0]);
    EXPECT_EQ(Count(text, "\x01REPLY: 2:5020/3 abc\r\x01"), 1u);
    EXPECT_TRUE(text.ends_with("\rChanged"));
    EXPECT_EQ(Count(text, "Body"), 0u);
}

// A test encoder: the file's bytes as UU lines of 45 bytes each ('`' for a zero six-bit group).
std::vector<std::string> UuLines(const std::string& bytes)
{
    const auto enc = [](int v) { return static_cast<char>(v == 0 ? '`' : v + 32); };
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size(); at += 45) {
        const std::string chunk = bytes.substr(at, 45);
        std::string line(1, enc(static_cast<int>(chunk.size())));
        for (std::size_t i = 0; i < chunk.size(); i += 3) {
            unsigned char b[3] = {0, 0, 0};
            for (std::size_t k = 0; k < 3 && i + k < chunk.size(); ++k)
                b[k] = static_cast<unsigned char>(chunk[i + k]);
            line += enc(b[0] >> 2);
            line += enc(((b[0] & 3) << 4) | (b[1] >> 4));
            line += enc(((b[1] & 15) << 2) | (b[2] >> 6));
            line += enc(b[2] & 63);
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(SaveMail, LargeUuFileGoesIntoNumberedPartsWithFollowingSerials)
{
    const std::vector<std::string> lines = UuLines(std::string(45 * 7, 'z'));
    ASSERT_EQ(lines.size(), 7u);
    // The first mail holds the begin line and the first lines (the editor put them into the text box).
    m_editor.draft.body = "begin 644 prog.zip\r\n" + lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2];
    m_editor.draft.subject = std::string(70, 's');
    m_editor.draft.footer = "Footer";
    m_editor.draft.origin_text = "Our point";
    reader::UuPending pending{"prog.zip", {lines[3], lines[4], lines[5], lines[6], "`", "end"}};
    reader::SaveTarget target{kEcho, {}, -1, &pending, 3};
    ASSERT_EQ(reader::SaveMail(m_editor, target, m_receivers, m_group), SaveOutcome::Stored);
    const auto mails = Mails(kEcho);
    ASSERT_EQ(mails.size(), 3u);
    const std::string cut(60, 's');
    EXPECT_EQ(mails[0].subject.Get(), cut + " [01/03]");
    EXPECT_EQ(mails[1].subject.Get(), cut + " [02/03]");
    EXPECT_EQ(mails[2].subject.Get(), cut + " [03/03]");
    EXPECT_EQ(mails[1].msgid_serial, mails[0].msgid_serial + 1);
    EXPECT_EQ(mails[2].msgid_serial, mails[0].msgid_serial + 2);
    const std::string first = TextOf(kEcho, mails[0]);
    EXPECT_EQ(first.find("Footer"), std::string::npos);  // the footer waits for the later parts
    const std::string second = TextOf(kEcho, mails[1]);
    char serial[16];
    std::snprintf(serial, sizeof serial, "%x", mails[1].msgid_serial);
    const std::string pid = first.substr(0, first.find('\r', first.find("\x01PID:")));
    EXPECT_EQ(second.substr(0, second.find("\x01PID:")), "\x01MSGID: 2:5020/1.7 " + std::string(serial) + "\r");
    const std::string tail = second.substr(pid.size());
    std::string tearline;
    core::BuildTearline(tearline, true);
    EXPECT_EQ(tail, "\r\r\rsection 2 of 3 of file prog.zip   -=< VESK-uuencoder >=-\r\r" + lines[3] + "\r" + lines[4] +
                        "\r" + lines[5] + "\r\r\r\rFooter\r" + tearline + "\r * Origin: Our point (2:5020/1.7)");
    EXPECT_NE(TextOf(kEcho, mails[2]).find("section 3 of 3 of file prog.zip"), std::string::npos);
    EXPECT_NE(TextOf(kEcho, mails[2]).find(lines[6] + "\r`\rend\r\r\r\r"), std::string::npos);
}

}  // namespace

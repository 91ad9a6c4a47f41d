// Crossposting over a message base made by the test writer: the copies in three areas, byte for byte in each
// style (kludges and the tear line with what follows stripped, a new MSGID serial per copy, a fresh header),
// the areas offered, and the questions before anything is stored; and the choice of an auto-save area.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "core/config/config_list.h"
#include "core/lang/version_info.h"
#include "core/mail/kludge_lists.h"
#include "core/mail/mail_templates.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "reader/mailops/choose_autosave_dlg.h"
#include "reader/mailops/crosspost.h"
#include "reader/mailops/crosspost_dlg.h"
#include "reader/reading/auto_save.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/peer.h"

namespace {

namespace ui = platform::ui;
using D = reader::CCrosspostDlg;

constexpr const char* kSourceText = "\x01MSGID: 2:5020/1 12345678\r\x01PID: Other 1\rHello all\r"
                                    "\x01Via 2:5020/1 @20261201\r----------\rSecond line\r--- Old 1.0\r"
                                    " * Origin: Far away (2:5020/1)\rSEEN-BY: 5020/1\r\x01PATH: 5020/1\r";

class Crosspost : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        std::vector<fixture::Area> areas;
        for (const char* tag : {"A.ONE", "B.TWO", "C.THREE", "D.LOCAL", "E.FOUR", "ASAVED:  OLD"}) {
            fixture::Area a = fixture::MakeArea(tag, "0000000" + std::to_string(2 + areas.size()));
            a.description = std::string("About ") + tag;
            a.uplink = "2:5020/1";
            a.aka = "2:5020/1.7";
            a.carbon_copy = std::string(tag) == "D.LOCAL" ? 1 : 0;
            areas.push_back(a);
        }
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas(areas));
        fixture::Mail mail;
        mail.subject = "Point setup";
        mail.from = "Ivan Petrov";
        mail.to = "Petr Ivanov";
        mail.date = "01 Dec 26  10:00:00";
        mail.msgid = 0x12345678;
        mail.status = 0x08 | 0x40;
        mail.attributes = 0x0013;  // private, crash, file attached
        mail.orig[0] = 2, mail.orig[1] = 5020, mail.orig[2] = 1;
        mail.dest[0] = 2, mail.dest[1] = 5020, mail.dest[2] = 1, mail.dest[3] = 7;
        mail.reply = 0x11111111;
        fixture::WriteMails(Base(), areas[0], {mail}, {kSourceText});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        // Sorted by tag, the auto-save areas last: A.ONE 2, B.TWO 3, ...
        core::CurrentAreaState& current = core::CurrentArea();
        current.area_index = core::DbFindArea("A.ONE");
        ASSERT_EQ(core::DbGetAreaByIndex(current.area_index, current.area), core::AREADB_OK);
        ASSERT_EQ(core::DbGetHdrByIndex(current.area_index, 0, current.header), core::AREADB_OK);
        current.header_number = 0;
        current.mail_shown = true;

        core::CConfigList bosses;
        std::vector<std::string> fields(24, "");
        fields[0] = "Boss";
        fields[1] = "2:5020/1";
        fields[4] = "2:5020/1.7";
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i)
            line += (i ? "\t" : "") + fields[i];
        bosses.AddTail(line);
        core::SetBossList(bosses);
        core::CConfigList kludges;
        kludges.AddTail("CHRS: CP866 2");
        core::SetExtraKludges(kludges);
        core::ProfileWriteString(core::ProfileSection::Common, "FirstName", "Petr", false);
        core::ProfileWriteString(core::ProfileSection::Common, "SecondName", "Ivanov", false);
        core::ProfileWriteString(core::ProfileSection::Editor, "Tearline", "Vesk test", false);
        testsupport::WriteFileText(m_dir / "origin.txt", "Point in Moscow\n");
        core::ProfileWriteString(core::ProfileSection::Editor, "OriginFile", m_dir / "origin.txt", false);
        core::ProfileWriteInt(core::ProfileSection::Editor, "OriginQ", 0, false);
        core::ReloadOrigins();
    }
    void TearDown() override
    {
        core::SetExtraKludges({});
        core::SetBossList({});
        core::ReloadOrigins();
        ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }
    static int RowOf(ui::Dialog& d, const std::string& tag)
    {
        ui::ListBox list(d, D::kList);
        for (int i = 0; i < list.Count(); ++i)
            if (list.Text(i).starts_with(tag + "\t"))
                return i;
        return -1;
    }
    static std::string Hex(std::uint32_t serial)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%x", serial);
        return text;
    }
};

TEST_F(Crosspost, CopiesInEachStyleAreTheStrippedTextUnderNewKludgesAndAFreshHeader)
{
    const std::string kludges = "\x01"
                                "CHRS: CP866 2\r\x01PID: " +
                                core::GetVersionText(0) + "\r";
    const std::string body = "Hello all\r----------\rSecond line\r";
    const std::string tail = "--- Vesk test\r * Origin: Point in Moscow (2:5020/1.7)\r";
    const std::string summary = "====================<Crosspost Summary>==========================\r"
                                "| Crossposted by Petr Ivanov (2:5020/1.7)\r"
                                "| Origin Area: A.ONE (About A.ONE)\r"
                                "| Original mail was from Ivan Petrov (2:5020/1)\r"
                                "====================< Begin Crosspost >==========================\r";
    const std::string summary_end = "======================< End Crosspost >==========================\r";
    const std::string crossposted_in = "| Originally in A.ONE\r| Crossposted in B.TWO\r| Crossposted in C.THREE\r"
                                       "| Crossposted in E.FOUR\r";
    struct Case
    {
        int radio;
        int style;
        std::string framed;  // between the kludges and the tear line
    };
    const Case cases[] = {
        {D::kUnmodified, 0, body},
        {D::kSummary, 1, summary + body + summary_end},
        {D::kCrosspostedIn, 2, body + crossposted_in},
    };
    const char* const targets[] = {"B.TWO", "C.THREE", "E.FOUR"};
    std::set<std::uint32_t> serials;
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.style);
        ui::testing::ClearBoxLog();
        D dialog;
        ui::testing::ExpectDialog(D::kDialogKey, [&](ui::Dialog& d) {
            EXPECT_EQ(d.GetCheck(n == 0 ? D::kSummary : cases[n - 1].radio), 1);  // the last style used
            EXPECT_EQ(RowOf(d, "NETMAIL"), -1);
            EXPECT_EQ(RowOf(d, "LOCALMAIL"), -1);
            EXPECT_EQ(RowOf(d, "D.LOCAL"), -1);  // local areas are not offered
            EXPECT_EQ(ui::ListBox(d, D::kList).Text(RowOf(d, "B.TWO")), "B.TWO\tAbout B.TWO\t3");
            d.Click(c.radio);
            d.Click(D::kCrosspost);  // nothing selected
            ui::ListBox list(d, D::kList);
            for (const char* tag : targets)
                list.SetSel(RowOf(d, tag), true);
            ui::testing::QueueBoxAnswer(ui::kIdNo);
            d.Click(D::kCrosspost);  // answered No: nothing stored, still open
            int count = -1;
            EXPECT_EQ(core::DbGetHeaderCount(core::DbFindArea("B.TWO"), count), core::AREADB_OK);
            EXPECT_EQ(count, static_cast<int>(n));
            ui::testing::QueueBoxAnswer(ui::kIdYes);
            d.Click(D::kCrosspost);
        });
        EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
        const std::vector<ui::testing::BoxCall> boxes = ui::testing::BoxLog();
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[0].text, "Select at least one area.");
        EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Editor, "CrossStyle", -1), c.style);

        for (const char* tag : targets) {
            SCOPED_TRACE(tag);
            const int area = core::DbFindArea(tag);
            core::MailHeader h;
            ASSERT_EQ(core::DbGetHdrByIndex(area, static_cast<int>(n), h), core::AREADB_OK);
            std::string text;
            ASSERT_EQ(core::DbGetMailText(area, h, text), core::AREADB_OK);
            EXPECT_EQ(text, "\x01MSGID: 2:5020/1.7 " + Hex(h.msgid_serial) + "\r" + kludges + c.framed + tail);
            EXPECT_TRUE(serials.insert(h.msgid_serial).second);
            EXPECT_EQ(h.subject.Get(), "Point setup");
            EXPECT_EQ(h.from.Get(), "Petr Ivanov");
            EXPECT_EQ(h.to.Get(), "All");
            EXPECT_EQ(h.status, core::kMailToExport);
            EXPECT_EQ(h.attributes, 0);  // nothing of the original's netmail bits
            EXPECT_EQ(h.origin, (core::MailHeader::Address{2, 5020, 1, 7}));
            EXPECT_EQ(h.destination, core::MailHeader::Address{});
            EXPECT_EQ(h.reply_serial, 0u);
            EXPECT_EQ(h.text_length, static_cast<std::int32_t>(text.size() + 1));
            EXPECT_EQ(core::DbGetAreaScanFlag(area), 1);
        }
    }
    int count = -1;
    EXPECT_EQ(core::DbGetHeaderCount(core::DbFindArea("A.ONE"), count), core::AREADB_OK);
    EXPECT_EQ(count, 1);  // the original's area was not chosen
}

TEST_F(Crosspost, TheTearLineIsALineOfThreeDashesAloneOrBeforeABlank)
{
    struct Case
    {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"a\r---\rb\r", "a\r"},
        {"a\r--- x\rb\r", "a\r"},
        {"a\r---", "a\r"},
        {"a\r----\r---x\rb\r", "a\r----\r---x\rb\r"},
        {"\x01K\ra\r \x01not a kludge\r", "a\r \x01not a kludge\r"},
        {"no line end", "no line end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reader::StripForCrosspost(c.text), c.want);
    }
}

TEST_F(Crosspost, AnAutoSaveAreaIsChosenOrCreatedByName)
{
    using A = reader::CChooseAutosaveDlg;
    EXPECT_EQ(reader::AutoSaveTagOfName("  my old  mails "), "ASAVED:  my_old__mails");
    reader::SetUserAutoSaveTag("ASAVED:  BEFORE");
    A dialog;
    ui::testing::ExpectDialog(A::kDialogKey, [](ui::Dialog& d) {
        ui::ListBox list(d, A::kList);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Text(0), "ASAVED:  OLD");
        EXPECT_EQ(list.CurSel(), 0);
        d.SetText(A::kName, "   ");
        d.Click(A::kCreate);
        EXPECT_EQ(ui::testing::BeepCount(), 1);
        d.SetText(A::kName, "net mails");
        d.Click(A::kCreate);
        EXPECT_EQ(list.Text(list.CurSel()), "ASAVED:  net_mails");
        d.Click(A::kOk);
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_EQ(reader::UserAutoSaveTag(), "ASAVED:  net_mails");
    A cancelled;
    ui::testing::ExpectDialog(A::kDialogKey, [](ui::Dialog& d) { d.Click(A::kCancel); });
    EXPECT_EQ(cancelled.DoModal(), ui::kIdCancel);
    EXPECT_EQ(reader::UserAutoSaveTag(), "");
}

}  // namespace

// The echo list and the areafix request without a screen: reading a boss's echo list, the marks and what a send
// asks for, unlinking, the echo list request in "files.req", the areafix mail byte for byte, and both dialogs
// run headless with their buttons, questions and messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/lang/fido_date.h"
#include "core/lang/ui_language.h"
#include "core/lang/version_info.h"
#include "core/logs/job_log.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/netmail_writer.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailproc/areafix/areafix_mail.h"
#include "mailproc/areafix/areafix_netmail_dlg.h"
#include "mailproc/areafix/areafix_requests.h"
#include "mailproc/areafix/echo_filelist_dlg.h"
#include "mailproc/areafix/echo_list.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/mailproc/inbound/station_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace pw = platform::win;
using mailproc::EchoEntry;

// A boss line with the fields the areafix uses: name, address, own address, echo list, manager, password, "+".
std::vector<std::string> Boss(const std::string& name, const std::string& address, const std::string& own,
                              const std::string& list, const std::string& plus)
{
    return {name, address, "", "", own, "", "", list, "", "", "", "", "AreaFix", "SECRET", plus};
}

class Areafix : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pages = pw::CurrentCodePages();
        pw::SetCodePages({pw::CodePage::Cp866, pw::CodePage::Cp1251});
        fs::create_directories(Util());
        SetBosses({Boss("Fido Boss", "2:5020/1", "2:5020/1.42", "boss.lst", "1"),
                   Boss("Other Boss", "2:5030/2", "2:5030/2.7", "", "0")});
        testsupport::WriteFileText(Util() + "/boss.lst",
                                   "ECHO.ONE,\"First echo\"\r\nECHO.TWO Second echo\r\nECHO.OTHER Elsewhere\r\n"
                                   "ECHO.NEW New one\r\n");
        m_one = Area("ECHO.ONE", "");
        m_two = Area("ECHO.TWO", "2:5020/1");
        Area("echo.other", "2:5030/2");
    }
    void TearDown() override
    {
        pw::SetCodePages(m_pages);
        mailproc::SetAreaOrderRunner({});
        StationTest::TearDown();
    }
    int Area(const std::string& tag, const std::string& uplink)
    {
        int index = -1;
        EXPECT_EQ(core::DbGetAreaHandle(tag, index, true, nullptr), core::AREADB_OK);
        core::AreaRecord r;
        EXPECT_EQ(core::DbGetAreaByIndex(index, r), core::AREADB_OK);
        r.uplink.Set(uplink);
        EXPECT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
        return index;
    }
    std::string Uplink(int index)
    {
        core::AreaRecord r;
        EXPECT_EQ(core::DbGetAreaByIndex(index, r), core::AREADB_OK);
        return r.uplink.Get();
    }
    // The request lines of the areafix mails in NETMAIL, between the kludges and the tear line.
    std::vector<std::vector<std::string>> SentLines()
    {
        std::vector<std::vector<std::string>> mails;
        for (const tossfix::StoredMail& m : Mails("NETMAIL")) {
            const std::size_t start = m.text.find("\r\r\r") + 3;
            const std::size_t end = m.text.find("\r\r---");
            std::vector<std::string> lines;
            for (std::size_t at = start; at < end;) {
                const std::size_t cr = m.text.find('\r', at);
                lines.push_back(m.text.substr(at, cr - at));
                at = cr + 1;
            }
            mails.push_back(lines);
        }
        return mails;
    }
    template <class Dialog> int Run(Dialog& dialog, std::function<void(ui::Dialog&)> script)
    {
        return testsupport::RunScripted(dialog, std::move(script));
    }
    static void DoubleClick(ui::Dialog& d, int list, int row)
    {
        ui::ListBox(d, list).SetCurSel(row);
        d.SendNotify(list, ui::Notify::DoubleClicked);
    }

    static std::string EventsLog()
    {
        return testsupport::ReadFileText(
            core::MakePath(core::BasePath(), core::GetLogKindInfo(core::kEventsLog)->file_name));
    }

    pw::CodePagePair m_pages;
    int m_one = -1, m_two = -1;
};

TEST(EchoListLines, TheTwoFormsAndWhatIsSkipped)
{
    const pw::CodePagePair pages = pw::CurrentCodePages();
    pw::SetCodePages({pw::CodePage::Cp866, pw::CodePage::Cp1251});
    const std::string cut(298, 'L');
    struct Case
    {
        std::string line;
        std::vector<mailproc::EchoListLine> entries;
    } cases[] = {
        {"FIDO.NODELIST,\"Nodelists\" of zone 2\r\n", {{"FIDO.NODELIST", "Nodelists"}}},
        {" SU.GENERAL ,\"Talk\"\n", {{"SU.GENERAL", "Talk"}}},
        {"LINUX.TALK \t Linux and more \t\r\n", {{"LINUX.TALK", "Linux and more"}}},
        {"BARE\n", {{"BARE", ""}}},
        {"AB\r\nXY\n", {}},                     // 2 characters or fewer
        {"ABC\n", {{"ABC", ""}}},               // 3 is enough
        {"\"QUOTED\",TAG\n,\"No tag\"\n", {}},  // a quote before the comma; an empty tag
        {"A\x01"
         "B Control\nA\x7F"
         "B Delete\n",
         {}},  // a tag that could break the mail's lines
        {"RU.\xA1\xA2 \x8E\xA1\xE9\xA5\xAD\xA8\xA5\n", {{"RU.\xA1\xA2", "\xCE\xE1\xF9\xE5\xED\xE8\xE5"}}},
        {cut + "MORE TAIL\nNEXT line\n", {{cut, ""}, {"NEXT", "line"}}},  // the rest of a long line is dropped
        {std::string(290, 'T') + " desc" + std::string(10, 'x') + "\n", {{std::string(290, 'T'), "descxxx"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        const auto got = mailproc::ParseEchoList(c.line);
        ASSERT_EQ(got.size(), c.entries.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].tag, c.entries[i].tag);
            EXPECT_EQ(got[i].description, c.entries[i].description);
        }
    }
    pw::SetCodePages(pages);
}

TEST(AreafixRequestText, PrefillWordsAndRequestLines)
{
    struct Prefill
    {
        std::string selected, request;
    } prefills[] = {
        {"  > ECHO.ONE  first\r\n>> echo.two\r\nX\r\n* STAR\r\n", "ECHO.ONE\r\necho.two\r\n*"},
        {"-RU.LINUX\r\n%QUERY\r\n!ALL$\r\n", "-RU.LINUX\r\nQUERY\r\n!ALL$"},  // "%" is skipped like ">"
        {"A_B/C\\D* words\r\nTAG,comma\r\n", "A_B/C\\D*"},                    // a comma is no tag character
        {"\r\n \r\n", ""},
    };
    for (const Prefill& p : prefills)
        EXPECT_EQ(mailproc::AreaTagsOfText(p.selected), p.request) << p.selected;

    const std::string typed = " ECHO.ONE \r\n-ECHO.TWO\r\n%LIST\r\n\r\n   \r\nECHO.NEW";
    EXPECT_EQ(mailproc::RequestLinesOfText(typed, true),
              (std::vector<std::string>{"+ECHO.ONE", "-ECHO.TWO", "%LIST", "+ECHO.NEW"}));
    EXPECT_EQ(mailproc::RequestLinesOfText(typed, false),
              (std::vector<std::string>{"ECHO.ONE", "-ECHO.TWO", "%LIST", "ECHO.NEW"}));
    EXPECT_EQ(mailproc::WithUnlinkLine("ECHO.TWO", "ECHO.ONE"), "-ECHO.TWO\r\nECHO.ONE");
}

TEST(EchoListOrders, ChangesCompleteAndManualLines)
{
    mailproc::EchoList list;
    // No message base is open: every mark is blank; the marks are set by toggling.
    list.Load({{"A.ON", ""}, {"B.OFF", ""}, {"C.NEVER", ""}}, "2:5020/1");
    ASSERT_EQ(list.Toggle(0), mailproc::ToggleResult::Flipped);
    EXPECT_EQ(list.Row(0), "A.ON\tO\t");
    EXPECT_EQ(list.Toggle(7), mailproc::ToggleResult::NoEntry);
    auto order = mailproc::OrderOfEntries(list.Changes(), true);
    EXPECT_EQ(order.lines, (std::vector<std::string>{"+A.ON"}));
    EXPECT_TRUE(order.unlink.empty());
    order = mailproc::OrderOfEntries(list.Complete(), false);
    EXPECT_EQ(order.lines, (std::vector<std::string>{"A.ON"}));  // never-linked areas are not unsubscribed

    const std::vector<EchoEntry> entries = {
        {"X.OTHER", "", 'X', 'X'}, {"O.MINE", "", 'O', 'O'}, {"B.GONE", "", ' ', 'O'}};
    order = mailproc::OrderOfEntries(entries, true);
    EXPECT_EQ(order.lines, (std::vector<std::string>{"+O.MINE", "-B.GONE"}));
    EXPECT_EQ(order.unlink, (std::vector<std::string>{"B.GONE"}));

    order = mailproc::OrderOfManualLines({"+NEW.ONE", "-  OLD.ONE  ", "%HELP", "-"});
    EXPECT_EQ(order.lines, (std::vector<std::string>{"+NEW.ONE", "-  OLD.ONE  ", "%HELP", "-"}));
    EXPECT_EQ(order.unlink, (std::vector<std::string>{"OLD.ONE"}));
}

// What a builder in the test expects of the mail: the header fields and the text, byte for byte.
void ExpectMail(const std::string& boss_line, const std::vector<std::string>& lines, const std::string& body)
{
    core::MailHeader h;
    std::string text;
    mailproc::BuildAreafixMail(boss_line, lines, 0x65F0A1B2, 1767225600, h, text);
    EXPECT_EQ(h.subject.Get(), "SECRET");
    EXPECT_EQ(h.to.Get(), "AreaFix");
    EXPECT_EQ(h.date.Get(), core::FormatFidoDate(1767225600));
    EXPECT_EQ(h.record_size, 238);
    EXPECT_EQ(h.status, 0x20u);
    EXPECT_EQ(h.attributes, 0);
    EXPECT_EQ(h.msgid_serial, 0x65F0A1B2u);
    EXPECT_EQ(h.reception_time, 1767225600);
    std::string tear;
    core::BuildTearline(tear, true);
    EXPECT_EQ(text, body + "\r\r" + tear + "\r");
}

TEST_F(Areafix, TheMailHeaderAndTextByteForByte)
{
    WriteProfile("Common", "FirstName", core::AnsiText("Пётр"));
    WriteProfile("Common", "SecondName", "Point");
    const std::string pid = "\x01PID: " + core::GetVersionText(0) + "\r";
    const std::string plus = stationfix::TabLine(Boss("B", "2:5020/1", "2:5020/1.42", "", "1"));
    ExpectMail(plus, {"+ECHO.ONE", "-ECHO.TWO"},
               "\x01INTL 2:5020/1 2:5020/1\r\x01"
               "FMPT 42\r\x01MSGID: 2:5020/1.42 65f0a1b2\r" +
                   pid + "\r\r+ECHO.ONE\r-ECHO.TWO\r");
    // Field 14 "0": the lines as given; an own address without a point still writes "FMPT 0", the MSGID names
    // the own address as the boss line writes it, and TABs are expanded.
    const std::string node = stationfix::TabLine(Boss("B", "2:5030/2.0", "2:5030/7", "", "0"));
    ExpectMail(node, {"A\tB"},
               "\x01INTL 2:5030/2 2:5030/7\r\x01"
               "FMPT 0\r\x01MSGID: 2:5030/7 65f0a1b2\r" +
                   pid + "\r\rA  B\r");
    core::MailHeader h;
    std::string text;
    mailproc::BuildAreafixMail(plus, {}, 1, 0, h, text);
    EXPECT_EQ(h.from.Get(), pw::AnsiToOem(core::AnsiText("Пётр Point")));
    EXPECT_EQ((std::array<int, 4>{h.origin.zone, h.origin.net, h.origin.node, h.origin.point}),
              (std::array<int, 4>{2, 5020, 1, 42}));
    EXPECT_EQ((std::array<int, 4>{h.destination.zone, h.destination.net, h.destination.node, h.destination.point}),
              (std::array<int, 4>{2, 5020, 1, 0}));
    EXPECT_FALSE(mailproc::BossWantsPlus(node));
    EXPECT_TRUE(mailproc::BossWantsPlus(stationfix::TabLine(Boss("B", "", "", "", "1x"))));
}

TEST_F(Areafix, WrittenMailWaitsInNetmailWithTheScanFlag)
{
    ASSERT_EQ(core::DbSetAreaScanFlag(0, 0), core::AREADB_OK);
    const std::string boss = stationfix::TabLine(Boss("B", "2:5020/1", "2:5020/1.42", "", "1"));
    EXPECT_EQ(mailproc::WriteAreafixMail(boss, {"+ECHO.ONE"}), 1);
    EXPECT_TRUE(Shown("M_ECHOSEND"));
    EXPECT_EQ(core::DbGetAreaScanFlag(0), 1);
    ASSERT_EQ(Mails("NETMAIL").size(), 1u);
    EXPECT_EQ(Mails("NETMAIL")[0].header.status, core::kMailToExport);
    EXPECT_EQ(SentLines(), (std::vector<std::vector<std::string>>{{"+ECHO.ONE"}}));
}

TEST_F(Areafix, MarksOfTheEchoListAndTheBossStates)
{
    mailproc::CEchoFilelistDlg dialog;
    std::vector<std::string> bosses, echoes;
    Run(dialog, [&](ui::Dialog& d) {
        bosses = testsupport::ListItems(d, mailproc::CEchoFilelistDlg::kBossList);
        echoes = testsupport::ListItems(d, mailproc::CEchoFilelistDlg::kEchoList);
        d.EndDialog(ui::kIdOk);
    });
    EXPECT_EQ(bosses,
              (std::vector<std::string>{"Fido Boss\tboss.lst\t2:5020/1", "Other Boss\tNot configured\t2:5030/2"}));
    // ECHO.ONE has no uplink, ECHO.TWO is ours, echo.other (another case) belongs to the other boss, ECHO.NEW
    // is not in the base.
    EXPECT_EQ(echoes, (std::vector<std::string>{"ECHO.ONE\t \tFirst echo", "ECHO.TWO\tO\tSecond echo",
                                                "ECHO.OTHER\tX\tElsewhere", "ECHO.NEW\t \tNew one"}));
    SetBosses({Boss("Missing", "2:5040/1", "", "none.lst", "")});
    EXPECT_EQ(mailproc::EchoListFileState(stationfix::TabLine(Boss("M", "", "", "none.lst", ""))), "Not found");
    EXPECT_EQ(mailproc::EchoListFileState(stationfix::TabLine(Boss("M", "", "", "ab", ""))), "Not configured");
}

TEST_F(Areafix, SendChangesLinksOneUnlinksAnotherAndNeverSendsAnX)
{
    mailproc::CEchoFilelistDlg dialog;
    ui::testing::QueueBoxAnswer(ui::kIdOk);   // W_TAICOFAB
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // DY_ABOUTSENDDIFF
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // DN_READTAR for ECHO.TWO
    Run(dialog, [&](ui::Dialog& d) {
        using D = mailproc::CEchoFilelistDlg;
        ui::ListBox(d, D::kEchoList).SetTopIndex(1);
        DoubleClick(d, D::kEchoList, 0);  // ECHO.ONE: ordered
        DoubleClick(d, D::kEchoList, 1);  // ECHO.TWO: unordered
        DoubleClick(d, D::kEchoList, 2);  // ECHO.OTHER: another boss's
        EXPECT_EQ(ui::ListBox(d, D::kEchoList).TopIndex(), 1);
        EXPECT_EQ(testsupport::ListItems(d, D::kEchoList)[0], "ECHO.ONE\tO\tFirst echo");
        EXPECT_EQ(testsupport::ListItems(d, D::kEchoList)[2], "ECHO.OTHER\tX\tElsewhere");
        EXPECT_TRUE(Shown("W_TAICOFAB"));
        d.SendNotify(D::kSendChanges, ui::Notify::Clicked);
        d.EndDialog(ui::kIdOk);
    });
    EXPECT_TRUE(Shown("DY_ABOUTSENDDIFF"));
    EXPECT_TRUE(Shown("DN_READTAR", "ECHO.TWO"));
    EXPECT_EQ(SentLines(), (std::vector<std::vector<std::string>>{{"+ECHO.ONE", "-ECHO.TWO"}}));
    EXPECT_EQ(Uplink(m_two), "");
    EXPECT_EQ(core::DbGetAreaScanFlag(0), 1);
}

TEST_F(Areafix, QuestionsAnsweredNoSendOrUnlinkNothing)
{
    mailproc::CEchoFilelistDlg dialog;
    ui::testing::QueueBoxAnswer(ui::kIdNo);         // DY_ABOUTSENDFULL
    ui::testing::QueueBoxAnswer(ui::kIdYes);        // DY_ABOUTSENDFULL
    ui::testing::QueueBoxAnswer(ui::kIdNo);         // DN_READTAR: stops the walk
    const int twin = Area("ECHO.TWO", "2:5020/1");  // the second area with the tag is the same record
    Run(dialog, [&](ui::Dialog& d) {
        using D = mailproc::CEchoFilelistDlg;
        DoubleClick(d, D::kEchoList, 1);
        d.SendNotify(D::kSendComplete, ui::Notify::Clicked);
        EXPECT_TRUE(SentLines().empty());
        d.SendNotify(D::kSendComplete, ui::Notify::Clicked);
        d.EndDialog(ui::kIdOk);
    });
    EXPECT_EQ(twin, m_two);
    EXPECT_EQ(SentLines(), (std::vector<std::vector<std::string>>{{"-ECHO.TWO"}}));
    EXPECT_EQ(Uplink(m_two), "2:5020/1");
}

TEST_F(Areafix, UnlinkAreaTagAsksPerAreaAndNoStopsTheWalk)
{
    // Two areas with one tag in two cases: the tag index knows the first, the walk finds both.
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(m_one, r), core::AREADB_OK);
    r.tag.Set("echo.two");
    r.uplink.Set("2:5020/1");
    ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    EXPECT_TRUE(mailproc::UnlinkAreaTag("Echo.Two"));
    EXPECT_EQ(Uplink(m_one), "");
    EXPECT_EQ(Uplink(m_two), "");
    ASSERT_EQ(core::DbGetAreaByIndex(m_one, r), core::AREADB_OK);
    r.uplink.Set("2:5020/1");
    ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    EXPECT_FALSE(mailproc::UnlinkAreaTag("ECHO.TWO"));
    EXPECT_EQ(Uplink(std::min(m_one, m_two)), "2:5020/1");
    EXPECT_EQ(ui::testing::BoxLog().size(), 3u);
}

TEST_F(Areafix, ManualOrderWaitsForTheAreaOrderDialogThenSendsItsLines)
{
    using D = mailproc::CEchoFilelistDlg;
    mailproc::CEchoFilelistDlg dialog;
    Run(dialog, [&](ui::Dialog& d) {
        d.SendNotify(D::kManualOrder, ui::Notify::Clicked);
        ui::ListBox(d, D::kBossList).SetCurSel(-1);
        d.SendNotify(D::kManualOrder, ui::Notify::Clicked);
        d.EndDialog(ui::kIdOk);
    });
    EXPECT_TRUE(SentLines().empty());
    EXPECT_TRUE(Shown("E_PSELABOS"));
    EXPECT_EQ(EventsLog().find("not available in this build"), std::string::npos);

    std::string asked;
    mailproc::SetAreaOrderRunner([&](const std::string& boss) {
        asked = boss;
        return std::optional<std::vector<std::string>>({"+ECHO.NEW", "- ECHO.TWO"});
    });
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // DY_ABOUTSENDMANUAL
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // DN_READTAR
    mailproc::CEchoFilelistDlg again;
    Run(again, [&](ui::Dialog& d) {
        d.SendNotify(D::kManualOrder, ui::Notify::Clicked);
        d.EndDialog(ui::kIdOk);
    });
    EXPECT_EQ(asked, "2:5020/1");
    EXPECT_EQ(SentLines(), (std::vector<std::vector<std::string>>{{"+ECHO.NEW", "- ECHO.TWO"}}));
    EXPECT_EQ(Uplink(m_two), "");
}

TEST_F(Areafix, RequestEchoListAppendsToTheBossesRequestFile)
{
    using D = mailproc::CEchoFilelistDlg;
    const std::string req = Outbound() + "/2_5020_1/files.req";
    fs::create_directories(Outbound() + "/2_5020_1");
    testsupport::WriteFileText(req, "NODELIST \n");
    mailproc::CEchoFilelistDlg dialog;
    Run(dialog, [&](ui::Dialog& d) {
        d.SendNotify(D::kRequestList, ui::Notify::Clicked);
        testsupport::SelectItem(d, D::kBossList, 1);  // no echo list configured
        d.SendNotify(D::kRequestList, ui::Notify::Clicked);
        d.EndDialog(ui::kIdOk);
    });
    EXPECT_EQ(testsupport::ReadFileText(req), "NODELIST \nboss.lst \n");
    EXPECT_TRUE(Shown("M_ADDEDECFR"));
    EXPECT_TRUE(Shown("E_NOELCONF"));
    EXPECT_FALSE(fs::exists(Outbound() + "/2_5030_2"));

    // A missing folder is made; one that cannot be written gives E_FRCFAIL.
    fs::remove_all(Outbound() + "/2_5020_1");
    const std::string boss = stationfix::TabLine(Boss("B", "2:5020/1", "", "boss.lst", ""));
    EXPECT_EQ(mailproc::RequestEchoList(boss), 1);
    EXPECT_EQ(testsupport::ReadFileText(req), "boss.lst \n");
    fs::remove(req);
    fs::create_directory(req);
    EXPECT_EQ(mailproc::RequestEchoList(boss), 0);
    EXPECT_TRUE(Shown("E_FRCFAIL"));
}

TEST_F(Areafix, LinkedAreasOfAnUplink)
{
    // NETMAIL and LOCALMAIL are left out even when linked; a local area and one with bit 0x04 of byte 446 too.
    for (const int fixed : {0, 1}) {
        core::AreaRecord r;
        ASSERT_EQ(core::DbGetAreaByIndex(fixed, r), core::AREADB_OK);
        r.uplink.Set("2:5020/1");
        ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    }
    const int local = Area("LOCAL.ECHO", "2:5020/1");
    const int flagged = Area("FLAGGED.ECHO", "2:5020/1");
    const int other_bit = Area("OTHERBIT.ECHO", "2:5020/1");
    const int deleted = Area("#DELETED.ECHO", "2:5020/1");
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(local, r), core::AREADB_OK);
    r.carbon_copy = 1;
    ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    ASSERT_EQ(core::DbGetAreaByIndex(flagged, r), core::AREADB_OK);
    r.group.bytes[446 - core::AreaRecord::kGroup] = 0x04;
    ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    ASSERT_EQ(core::DbGetAreaByIndex(other_bit, r), core::AREADB_OK);
    r.group.bytes[446 - core::AreaRecord::kGroup] = 0x0B;
    r.description.Set("Kept");
    ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    (void)deleted;
    std::vector<std::string> rows = mailproc::LinkedAreaRows("2:5020/1");
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"DELETED.ECHO\tNot available", "ECHO.TWO\tSecond echo",
                                              "OTHERBIT.ECHO\tKept"}));
    EXPECT_EQ(mailproc::LinkedAreaRows("2:5020/1.0"), std::vector<std::string>{});
}

TEST_F(Areafix, TheAreafixDialogPrefillsUnlinksSortsAndSends)
{
    using D = mailproc::CAreafixNetmailDlg;
    for (const char* tag : {"A.FIRST", "C.LAST", "B.MIDDLE"}) {
        core::AreaRecord r;
        ASSERT_EQ(core::DbGetAreaByIndex(Area(tag, "2:5030/2"), r), core::AREADB_OK);
        r.description.Set("-");
        ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    }
    mailproc::CAreafixNetmailDlg dialog("  ECHO.NEW  wanted\r\n> -ECHO.OLD\r\n", "2:5030/2");
    std::vector<std::string> linked, sorted;
    const int result = Run(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(ui::ComboBox(d, D::kUplink).Text(ui::ComboBox(d, D::kUplink).CurSel()), "2:5030/2");
        EXPECT_EQ(d.Text(D::kRequest), "ECHO.NEW\r\n-ECHO.OLD");
        linked = testsupport::ListItems(d, D::kLinked);
        d.SendNotify(D::kLinked, ui::Notify::RightClicked);
        sorted = testsupport::ListItems(d, D::kLinked);
        DoubleClick(d, D::kLinked, 1);
        EXPECT_EQ(d.Text(D::kRequest), "-B.MIDDLE\r\nECHO.NEW\r\n-ECHO.OLD");
        d.SetText(D::kRequest, d.Text(D::kRequest) + "\r\n%QUERY\r\n");
        d.SendNotify(D::kSend, ui::Notify::Clicked);
    });
    EXPECT_EQ(result, ui::kIdOk);
    EXPECT_EQ(linked, (std::vector<std::string>{"echo.other\tElsewhere", "A.FIRST\t-", "C.LAST\t-", "B.MIDDLE\t-"}));
    EXPECT_EQ(sorted, (std::vector<std::string>{"A.FIRST\t-", "B.MIDDLE\t-", "C.LAST\t-", "echo.other\tElsewhere"}));
    // The other boss's field 14 is "0": nothing gets a "+".
    EXPECT_EQ(SentLines(), (std::vector<std::vector<std::string>>{{"-B.MIDDLE", "ECHO.NEW", "-ECHO.OLD", "%QUERY"}}));
    EXPECT_TRUE(Shown("M_ECHOSEND"));
}

TEST_F(Areafix, TheAreafixDialogNeedsATextAndAnUplink)
{
    using D = mailproc::CAreafixNetmailDlg;
    mailproc::CAreafixNetmailDlg dialog("", "9:9/9");
    const int result = Run(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(ui::ComboBox(d, D::kUplink).CurSel(), 0);  // an unknown system: the first boss
        EXPECT_EQ(testsupport::ListItems(d, D::kLinked), std::vector<std::string>{"ECHO.TWO\tSecond echo"});
        d.SetText(D::kRequest, "X");
        d.SendNotify(D::kSend, ui::Notify::Clicked);
        d.SetText(D::kRequest, "\r\n  \r\n");
        d.SendNotify(D::kSend, ui::Notify::Clicked);
        d.SetText(D::kRequest, "ECHO.ONE\r\n-ECHO.TWO");
        ui::ComboBox(d, D::kUplink).SetCurSel(-1);
        d.SendNotify(D::kSend, ui::Notify::Clicked);
        EXPECT_TRUE(SentLines().empty());
        ui::ComboBox(d, D::kUplink).SetCurSel(0);
        d.SendNotify(D::kSend, ui::Notify::Clicked);
    });
    EXPECT_EQ(result, ui::kIdOk);
    EXPECT_EQ(SentLines(), (std::vector<std::vector<std::string>>{{"+ECHO.ONE", "-ECHO.TWO"}}));
    EXPECT_EQ(Uplink(m_two), "2:5020/1");  // the areafix dialog unlinks nothing here
}

}  // namespace

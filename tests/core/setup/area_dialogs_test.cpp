#include "core/setup/area_cfg_dlg.h"
#include "core/setup/area_defaults_dlg.h"
#include "core/setup/area_multiple_dlg.h"
#include "core/setup/area_rows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/config/config_list.h"
#include "core/dialogs/notices.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/core/setup/setup_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
using Areas = core::CAreaCfgDlg;
using Multiple = core::CAreaMultipleDlg;

struct StoredArea
{
    std::string tag, description, base_name, uplink, aka, group;
    std::int32_t creation_days, mail_limit, extra_days, creation_rule, total;
};

// The records of "areas.wwd", read at the literal offsets of the layout.
std::vector<StoredArea> ReadAreaList(const std::vector<std::uint8_t>& b)
{
    std::vector<StoredArea> out;
    for (std::size_t at = 0; at + 562 <= b.size(); at += 562) {
        const std::vector<std::uint8_t> r(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + 562));
        out.push_back({fixture::TextAt(r, 141, 101), fixture::TextAt(r, 12, 129), fixture::TextAt(r, 242, 132),
                       fixture::TextAt(r, 403, 31), fixture::TextAt(r, 382, 21), fixture::TextAt(r, 434, 16),
                       fixture::I32At(r, 450), fixture::I32At(r, 458), fixture::I32At(r, 486), fixture::I32At(r, 462),
                       fixture::I32At(r, 474)});
    }
    return out;
}

const StoredArea* Find(const std::vector<StoredArea>& areas, const std::string& tag)
{
    for (const auto& a : areas)
        if (a.tag == tag)
            return &a;
    return nullptr;
}

struct NoticeRecorder : core::NoticeWindows
{
    std::vector<std::string> notices;
    void ShowNotice(std::string_view text, int) override { notices.emplace_back(text); }
    int AskTimedQuestion(std::string_view, int answer, int, std::string_view, std::string_view) override
    {
        return answer;
    }
};

class AreaDialogsTest : public setuptest::SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        auto a = fixture::MakeArea("R50.SYSOP", "00000002");
        a.group = "A";
        a.total = 12;
        auto b = fixture::MakeArea("SU.GENERAL", "00000003");
        b.group = "b";
        auto c = fixture::MakeArea("SU.FIDOTECH", "00000004");
        c.group = "a";
        auto s = fixture::MakeArea("ASAVED:  MyMails", "00000005");
        s.group = "ASAVED";
        fixture::WriteAreaList(m_base, fixture::WithFixedAreas({a, b, c, s}));
        m_original = Bytes("areas.wwd");
        core::CConfigList bosses;
        bosses.AddTail("Boss\t2:5020/1\t123\tSysop\t2:5020/1.7\tpw\tPKZIP");
        bosses.AddTail("Other\t2:5030/2\t456\tSysop2\t2:5030/2.3\tpw\tPKZIP");
        core::SetBossList(bosses);
        core::SetNoticeWindows(&m_notices);
    }
    void TearDown() override
    {
        core::SetNoticeWindows(nullptr);
        core::SetAreaJobsRunningTest({});
        SetupDialogTest::TearDown();
    }

    // The list view row of a tag, or -1.
    static int RowOf(ui::Dialog& d, const std::string& tag)
    {
        ui::ListView list(d, Areas::kList);
        for (int i = 0; i < list.Count(); ++i)
            if (list.ItemText(i, 0) == tag)
                return i;
        return -1;
    }

    std::vector<StoredArea> Stored() const { return ReadAreaList(Bytes("areas.wwd")); }

    std::vector<std::uint8_t> m_original;
    NoticeRecorder m_notices;
};

TEST_F(AreaDialogsTest, SetChangesRowsOnlyAndOkSavesTheListOnce)
{
    // The notice of a new area is a mail into NETMAIL, stored (and counted) as any mail; here only the edit.
    core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 1, false);
    std::vector<std::uint8_t> at_open;
    ui::testing::ExpectDialog("IDD_CFG_AREA", [&](ui::Dialog& d) {
        at_open = Bytes("areas.wwd");
        ui::ListView list(d, Areas::kList);
        EXPECT_EQ(list.Count(), 6);
        EXPECT_EQ(list.ColumnCount(), 14);
        EXPECT_EQ(list.ItemText(0, 0), "NETMAIL");
        EXPECT_EQ(d.Text(Areas::kTag), "NETMAIL");  // row 0 is shown
        EXPECT_EQ(ui::ComboBox(d, Areas::kUplink).Count(), 2);

        // A new tag becomes a new row; its file number comes at OK.
        d.SetText(Areas::kTag, "NEW.ECHO");
        d.SetText(Areas::kDescription, "A new echo");
        d.SetText(Areas::kUplink, "2:5030/2");
        d.SetText(Areas::kGroup, "C");
        d.SetText(Areas::kCreationDays, "30");
        d.SetCheck(Areas::kCreationRule, 1);
        d.Click(Areas::kSet);
        ASSERT_EQ(list.Count(), 7);
        EXPECT_EQ(list.ItemText(6, 0), "NEW.ECHO");
        EXPECT_EQ(list.ItemText(6, 13), "");
        EXPECT_EQ(list.NextSelected(), 6);
        EXPECT_EQ(d.Focus(), Areas::kList);

        // A known tag changes its row and keeps its number.
        const int row = RowOf(d, "SU.GENERAL");
        d.SelectItem(Areas::kList, row);
        EXPECT_EQ(d.Text(Areas::kNumber), "00000003");
        d.SetText(Areas::kDescription, "General talk");
        d.SetText(Areas::kExtraDays, "4");
        d.Click(Areas::kSet);
        EXPECT_EQ(list.ItemText(row, 1), "General talk");
        EXPECT_EQ(list.ItemText(row, 12), "4");
        EXPECT_EQ(list.ItemText(row, 13), "00000003");
        // Nothing reached the list yet.
        EXPECT_EQ(Bytes("areas.wwd"), at_open);
        d.Click(ui::kIdOk);
    });
    Areas dialog;
    ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_FALSE(core::AreaDialogOpen());

    const auto stored = Stored();
    const StoredArea* added = Find(stored, "NEW.ECHO");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->base_name, "00000006");
    EXPECT_EQ(added->description, "A new echo");
    EXPECT_EQ(added->uplink, "2:5030/2");
    EXPECT_EQ(added->aka, "2:5030/2.3");  // left empty in the form: the boss's own address
    EXPECT_EQ(added->group, "C");
    EXPECT_EQ(added->creation_days, 30);
    EXPECT_EQ(added->creation_rule, 1);
    const StoredArea* general = Find(stored, "SU.GENERAL");
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->description, "General talk");
    EXPECT_EQ(general->extra_days, 4);
    EXPECT_EQ(Find(stored, "R50.SYSOP")->total, 12);  // counts are the list's own
    // One save for the whole OK: the copy before it is the list as the dialog found it, the one before that the
    // file before the run.
    EXPECT_EQ(Bytes("areaswwd.bck/areas1.wwd"), at_open);
    EXPECT_EQ(Bytes("areaswwd.bck/areas2.wwd"), m_original);
    EXPECT_FALSE(Exists("areaswwd.bck/areas3.wwd"));
}

TEST_F(AreaDialogsTest, CancelKeepsWhatOtherJobsAddedMeanwhile)
{
    std::vector<std::uint8_t> after_toss;
    ui::testing::ExpectDialog("IDD_CFG_AREA", [&](ui::Dialog& d) {
        EXPECT_TRUE(core::AreaDialogOpen());
        EXPECT_EQ(core::OpenAreaDialog(), &d);
        d.SetText(Areas::kTag, "NEW.ECHO");
        d.Click(Areas::kSet);
        d.SelectItem(Areas::kList, RowOf(d, "R50.SYSOP"));
        d.Click(Areas::kDelete);
        // The tosser creates an area while the dialog is open.
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle("TOSSED.ECHO", index, true, nullptr), core::AREADB_OK);
        after_toss = Bytes("areas.wwd");
        d.Click(ui::kIdCancel);
    });
    Areas dialog;
    ASSERT_EQ(dialog.DoModal(), ui::kIdCancel);
    EXPECT_FALSE(core::AreaDialogOpen());
    EXPECT_EQ(Bytes("areas.wwd"), after_toss);
    const auto stored = Stored();
    ASSERT_NE(Find(stored, "TOSSED.ECHO"), nullptr);
    EXPECT_EQ(Find(stored, "TOSSED.ECHO")->base_name, "00000006");
    EXPECT_EQ(Find(stored, "NEW.ECHO"), nullptr);
    EXPECT_NE(Find(stored, "R50.SYSOP"), nullptr);
}

TEST_F(AreaDialogsTest, OkKeepsWhatOtherJobsAddedAndNeverReusesTheirNames)
{
    // Files of an area that vanished from the list: their number is never given again.
    testsupport::WriteFileText(BasePath("00000006.hdr"), "old");
    ui::testing::ExpectDialog("IDD_CFG_AREA", [&](ui::Dialog& d) {
        d.SetText(Areas::kTag, "NEW.ECHO");
        d.SetText(Areas::kGroup, "MINE");
        d.Click(Areas::kSet);
        d.SetText(Areas::kTag, "BOTH.ECHO");
        d.SetText(Areas::kGroup, "MINE");
        d.Click(Areas::kSet);
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle("TOSSED.ECHO", index, true, nullptr), core::AREADB_OK);
        ASSERT_EQ(core::DbGetAreaHandle("BOTH.ECHO", index, true, nullptr), core::AREADB_OK);
        d.Click(ui::kIdOk);
    });
    Areas dialog;
    ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
    const auto stored = Stored();
    ASSERT_NE(Find(stored, "TOSSED.ECHO"), nullptr);
    ASSERT_NE(Find(stored, "NEW.ECHO"), nullptr);
    EXPECT_EQ(Find(stored, "TOSSED.ECHO")->base_name, "00000007");
    EXPECT_EQ(Find(stored, "BOTH.ECHO")->base_name, "00000008");
    EXPECT_EQ(Find(stored, "NEW.ECHO")->base_name, "00000009");
    // The tag that the tosser created meanwhile is one area, with the user's settings.
    int both = 0;
    for (const auto& a : stored)
        both += a.tag == "BOTH.ECHO";
    EXPECT_EQ(both, 1);
    EXPECT_EQ(Find(stored, "BOTH.ECHO")->group, "MINE");
}

TEST_F(AreaDialogsTest, SetNeedsATagAndWaitsForTheJobs)
{
    bool jobs = true;
    core::SetAreaJobsRunningTest([&] { return jobs; });
    ui::testing::ExpectDialog("IDD_CFG_AREA", [&](ui::Dialog& d) {
        d.SetText(Areas::kTag, "NEW.ECHO");
        d.Click(Areas::kSet);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Areas cannot be changed while the purger or the tosser runs."});
        jobs = false;
        ui::testing::ClearBoxLog();
        d.SetText(Areas::kTag, "");
        d.Click(Areas::kSet);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Enter the tag of the area."});
        EXPECT_EQ(ui::ListView(d, Areas::kList).Count(), 6);
        d.Click(ui::kIdCancel);
    });
    Areas dialog;
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
}

TEST_F(AreaDialogsTest, DeleteMarksRestoresAndAsksForAutoSaveAreas)
{
    testsupport::WriteFileText(BasePath("00000005.hdr"), "");
    testsupport::WriteFileText(BasePath("00000005.mes"), "");
    ui::testing::ExpectDialog("IDD_CFG_AREA", [&](ui::Dialog& d) {
        ui::ListView list(d, Areas::kList);
        d.SelectItem(Areas::kList, 1);
        d.Click(Areas::kDelete);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The areas NETMAIL and LOCALMAIL cannot be deleted."});
        EXPECT_EQ(list.ItemText(1, 0), "LOCALMAIL");

        const int row = RowOf(d, "R50.SYSOP");
        d.SelectItem(Areas::kList, row);
        d.Click(Areas::kDelete);
        EXPECT_EQ(list.ItemText(row, 0), "#R50.SYSOP");
        d.Click(Areas::kDelete);
        EXPECT_EQ(list.ItemText(row, 0), "R50.SYSOP");
        EXPECT_EQ(m_notices.notices, std::vector<std::string>{"Area restored"});

        const int saved = RowOf(d, "ASAVED:  MyMails");
        d.SelectItem(Areas::kList, saved);
        ui::testing::ClearBoxLog();
        ui::testing::QueueBoxAnswer(ui::kIdNo);
        d.Click(Areas::kDelete);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Delete the auto-save area MyMails?"});
        EXPECT_EQ(list.ItemText(saved, 0), "ASAVED:  MyMails");
        ui::testing::QueueBoxAnswer(ui::kIdYes);
        d.Click(Areas::kDelete);
        EXPECT_EQ(list.ItemText(saved, 0), "#ASAVED:  MyMails");
        d.Click(ui::kIdOk);
    });
    Areas dialog;
    ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_NE(Find(Stored(), "#ASAVED:  MyMails"), nullptr);
    // The deleted area and its files go when the list is loaded next.
    core::DbCloseAreas();
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    EXPECT_EQ(core::DbFindArea("ASAVED:  MyMails"), -1);
    EXPECT_EQ(core::DbFindArea("#ASAVED:  MyMails"), -1);
    EXPECT_FALSE(Exists("00000005.hdr"));
    EXPECT_NE(core::DbFindArea("R50.SYSOP"), -1);
}

TEST_F(AreaDialogsTest, RenumberRefusesNumbersInUse)
{
    testsupport::WriteFileText(BasePath("00000007.mes"), "left by an area that is gone");
    ui::testing::ExpectDialog("IDD_CFG_AREA", [&](ui::Dialog& d) {
        const int row = RowOf(d, "SU.GENERAL");
        d.SelectItem(Areas::kList, row);
        for (const char* taken : {"2", "7"}) {
            SCOPED_TRACE(taken);
            ui::testing::ClearBoxLog();
            d.SetText(Areas::kNumber, taken);
            d.Click(Areas::kRenumber);
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"An area with this file number exists already."});
            EXPECT_EQ(d.Text(Areas::kNumber), "00000003");
            EXPECT_EQ(d.Focus(), Areas::kNumber);
        }
        // What names no eight-digit file pair is undone, never shown as the area's number (the field holds at
        // most eight characters, so a longer number cannot be typed).
        ui::testing::ClearBoxLog();
        for (const char* bad : {"-5", "-0000001", "none", ""}) {
            SCOPED_TRACE(bad);
            d.SetText(Areas::kNumber, bad);
            d.Click(Areas::kRenumber);
            EXPECT_EQ(d.Text(Areas::kNumber), "00000003");
            EXPECT_EQ(ui::ListView(d, Areas::kList).ItemText(row, 13), "00000003");
            EXPECT_EQ(d.Focus(), Areas::kNumber);
        }
        EXPECT_TRUE(BoxTexts().empty());
        d.SetText(Areas::kNumber, "12");
        d.Click(Areas::kRenumber);
        EXPECT_EQ(ui::ListView(d, Areas::kList).ItemText(row, 13), "00000012");
        d.Click(ui::kIdOk);
    });
    Areas dialog;
    ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_EQ(Find(Stored(), "SU.GENERAL")->base_name, "00000012");
}

TEST(FormatBaseNumber, Cases)
{
    struct Case
    {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"12", "00000012"},
        {" 7", "00000007"},
        {"0", "00000000"},
        {"99999999", "99999999"},
        {"42abc", "00000042"},  // read as "%d" reads it
        {"-5", ""},
        {"100000000", ""},
        {"99999999999999999999", ""},
        {"abc", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::FormatBaseNumber(c.text), c.want);
    }
}

TEST_F(AreaDialogsTest, ScanTakesTheEchoListDescriptionOrBeeps)
{
    core::CConfigList bosses;
    bosses.AddTail("Boss\t2:5020/1\t123\tSysop\t2:5020/1.7\tpw\tPKZIP\techolist.txt");
    core::SetBossList(bosses);
    std::filesystem::create_directories(core::UtilPath());
    const std::string oem_news = platform::win::FromUtf8("Новости", platform::win::CodePage::Cp866);
    testsupport::WriteFileText(core::UtilPath() + "/echolist.txt",
                               "SU.HOBBY  Hobbies of all kinds\r\nRU.NEWS,\"" + oem_news + "\"\r\n");
    ui::testing::ExpectDialog("IDD_CFG_AREA", [&](ui::Dialog& d) {
        ui::ListView list(d, Areas::kList);
        d.SetText(Areas::kTag, "SU.HOBBY");
        d.Click(Areas::kScan);
        ASSERT_GE(RowOf(d, "SU.HOBBY"), 0);  // found: the description is set as with Set
        EXPECT_EQ(list.ItemText(RowOf(d, "SU.HOBBY"), 1), "Hobbies of all kinds");
        d.SetText(Areas::kTag, "RU.NEWS");
        d.Click(Areas::kScan);
        ASSERT_GE(RowOf(d, "RU.NEWS"), 0);
        EXPECT_EQ(Utf8(list.ItemText(RowOf(d, "RU.NEWS"), 1)), "Новости");
        EXPECT_TRUE(m_notices.notices.empty());
        EXPECT_EQ(ui::testing::BeepCount(), 0);

        d.SetText(Areas::kTag, "NO.SUCH.ECHO");
        d.Click(Areas::kScan);
        EXPECT_EQ(RowOf(d, "NO.SUCH.ECHO"), -1);
        EXPECT_EQ(m_notices.notices, std::vector<std::string>{"Not found"});
        EXPECT_EQ(ui::testing::BeepCount(), 1);
        d.Click(ui::kIdCancel);
    });
    Areas dialog;
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
}

TEST_F(AreaDialogsTest, MultipleChangeWorksPerGroupOnTheRows)
{
    ui::testing::ExpectDialog("IDD_CFG_AREA", [&](ui::Dialog& d) {
        ui::testing::ExpectDialog("IDD_CFG_AREA_MULTIPLE", [&](ui::Dialog& m) {
            ui::ComboBox groups(m, Multiple::kGroup);
            ASSERT_EQ(groups.Count(), 5);
            EXPECT_EQ(groups.Text(0), "");
            EXPECT_EQ(groups.Text(1), "A");  // "a" is the same group
            EXPECT_EQ(groups.Text(2), "b");
            EXPECT_EQ(groups.Text(3), "ASAVED");
            EXPECT_EQ(groups.Text(4), "ALL");
            EXPECT_FALSE(m.IsEnabled(Multiple::kCreationDays));
            m.Click(Multiple::kChangeCreationDays);
            EXPECT_TRUE(m.IsEnabled(Multiple::kCreationDays));
            m.SetText(Multiple::kCreationDays, "?");
            m.Click(Multiple::kChangeMailLimit);
            m.SetText(Multiple::kMailLimit, "many");  // does not read as a number: left alone
            m.Click(Multiple::kChangeUplink);
            m.SelectItem(Multiple::kUplink, 1);
            m.SelectItem(Multiple::kGroup, 1);
            m.Click(ui::kIdOk);
        });
        d.Click(Areas::kMultiple);
        ui::ListView list(d, Areas::kList);
        for (const char* tag : {"R50.SYSOP", "SU.FIDOTECH"}) {
            SCOPED_TRACE(tag);
            EXPECT_EQ(list.ItemText(RowOf(d, tag), 5), "100");
            EXPECT_EQ(list.ItemText(RowOf(d, tag), 3), "2:5030/2");
            EXPECT_EQ(list.ItemText(RowOf(d, tag), 7), "0");
        }
        EXPECT_EQ(list.ItemText(RowOf(d, "SU.GENERAL"), 5), "0");
        EXPECT_EQ(list.ItemText(RowOf(d, "SU.GENERAL"), 13), "00000003");

        ui::testing::ExpectDialog("IDD_CFG_AREA_MULTIPLE", [&](ui::Dialog& m) {
            m.Click(Multiple::kChangeExtraDays);
            m.SetText(Multiple::kExtraDays, "?");
            m.Click(Multiple::kChangeReceptionRule);
            m.Click(Multiple::kReceptionRule);
            m.SelectItem(Multiple::kGroup, 4);
            m.Click(ui::kIdOk);
        });
        d.Click(Areas::kMultiple);
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.ItemText(i, 12), "10");
            EXPECT_EQ(list.ItemText(i, 9), "1");
        }
        d.Click(ui::kIdOk);
    });
    Areas dialog;
    ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
    const auto stored = Stored();
    EXPECT_EQ(Find(stored, "SU.FIDOTECH")->creation_days, 100);
    EXPECT_EQ(Find(stored, "SU.FIDOTECH")->base_name, "00000004");
    EXPECT_EQ(Find(stored, "SU.GENERAL")->creation_days, 0);
    EXPECT_EQ(Find(stored, "NETMAIL")->extra_days, 10);
}

TEST(AreaRows, SwitchesOfTheBaseToolReadAsOn)
{
    core::AreaRecord r;
    r.creation_age_rule = 0x0FFFFFFE;
    r.carbon_copy = 0x0FFFFFFF;
    const core::AreaRow row = core::AreaRowFromRecord(r);
    EXPECT_EQ(row.creation_rule, 1);
    EXPECT_EQ(row.carbon_copy, 1);
    EXPECT_EQ(core::AreaRowCells(row)[8], "1");
}

TEST_F(AreaDialogsTest, DefaultsWriteTheirBlock)
{
    const std::string long_group(40, 'G');
    const core::AreaDefaults cut = core::AreaDefaultsFromTexts(long_group, "123456", "x", "7", "2", true, false, true);
    EXPECT_EQ(cut.group.Get(), std::string(29, 'G'));
    EXPECT_EQ(cut.mail_limit, 12345);  // five characters are read
    EXPECT_EQ(cut.creation_age_limit, 0);

    ui::testing::ExpectDialog("IDD_AREA_DEFAULTS", [&](ui::Dialog& d) {
        d.SetText(core::CAreaDefaultsDlg::kGroup, "FIDO");
        d.SetText(core::CAreaDefaultsDlg::kMailLimit, "500");
        d.SetText(core::CAreaDefaultsDlg::kCreationDays, "60");
        d.SetText(core::CAreaDefaultsDlg::kReceptionDays, "30");
        d.SetText(core::CAreaDefaultsDlg::kExtraDays, "5");
        d.Click(core::CAreaDefaultsDlg::kMailLimitRule);
        d.Click(core::CAreaDefaultsDlg::kReceptionRule);
        d.Click(ui::kIdOk);
    });
    core::CAreaDefaultsDlg dialog;
    ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
    const auto b = testsupport::ReadFileBytes(m_dir / "areadef.cfg");
    ASSERT_EQ(b.size(), 62u);
    EXPECT_EQ(fixture::TextAt(b, 0, 30), "FIDO");
    const std::int32_t want[] = {500, 30, 60, 0, 1, 1, 5, 0};  // limit, reception, creation, the rules, extra
    for (std::size_t i = 0; i < std::size(want); ++i)
        EXPECT_EQ(fixture::I32At(b, 30 + 4 * i), want[i]) << i;

    ui::testing::ExpectDialog("IDD_AREA_DEFAULTS", [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(core::CAreaDefaultsDlg::kGroup), "FIDO");
        EXPECT_EQ(d.Text(core::CAreaDefaultsDlg::kCreationDays), "60");
        EXPECT_EQ(d.GetCheck(core::CAreaDefaultsDlg::kReceptionRule), 1);
        EXPECT_EQ(d.GetCheck(core::CAreaDefaultsDlg::kCreationRule), 0);
        d.Click(ui::kIdCancel);
    });
    core::CAreaDefaultsDlg again;
    EXPECT_EQ(again.DoModal(), ui::kIdCancel);
}

}  // namespace

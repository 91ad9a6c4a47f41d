// The extended search window without a screen: the condition controls following the field, the checks of
// Start, a search on its thread filling the results, opening a result in the reader by tag, number and stamp
// (under a format without the tag first too), stepping through the results, and the query and result files.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_thread.h"
#include "reader/reading/display_filter.h"
#include "reader/search/ext_search_dlg.h"
#include "reader/search/result_format.h"
#include "reader/search/search_area_select_dlg.h"
#include "reader/search/search_host.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/reader/search/fake_reader.h"

namespace {

namespace ui = platform::ui;
using testsearch::MailOf;
using D = reader::CExtSearchDlg;

class ExtSearchWindow : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        fixture::Area one = fixture::MakeArea("FIDO.ONE", "00000002");
        fixture::Area echo = fixture::MakeArea("PLAIN.ECHO", "00000003");
        fixture::Area local = fixture::MakeArea("MY.RESULTS", "00000004");
        local.carbon_copy = 1;
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({one, echo, local}));
        fixture::WriteMails(
            Base(), one,
            {MailOf("Ivan", "linux hit", 11), MailOf("Petr", "other", 12), MailOf("Olga", "more linux", 13)},
            {"a\r", "b\r", "c\r"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        ASSERT_TRUE(reader::StoreResultFormat({"ATSTI", "72,154"}));
        reader::SetSearchHost(&m_reader);
        ASSERT_TRUE(m_dlg.Create());
    }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        reader::SetSearchHost(nullptr);
        ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const auto& box : ui::testing::BoxLog())
            texts.push_back(box.text);
        ui::testing::ClearBoxLog();
        return texts;
    }
    void ChooseField(const char* field)
    {
        ui::ComboBox fields(m_dlg, D::kField);
        m_dlg.SelectItem(D::kField, fields.FindStringExact(field));
    }
    void ChooseAreas(std::initializer_list<const char*> tags)
    {
        ui::ListView areas(m_dlg, D::kAreaList);
        for (int r = 0; r < areas.Count(); ++r)
            for (const char* t : tags)
                if (areas.ItemText(r, 0) == t)
                    areas.SetSelected(r, true);
    }
    void RunToEnd()
    {
        ASSERT_TRUE(m_dlg.WaitForSearchEnd(30000));
        while (ui::ProcessPendingCalls() > 0) {
        }
    }

    testsearch::FakeReader m_reader;
    D m_dlg;
};

TEST_F(ExtSearchWindow, ControlsFollowTheFieldAndLinesAreChecked)
{
    EXPECT_EQ(ui::ComboBox(m_dlg, D::kField).Count(), 11);
    ChooseField("LASTCALL");
    EXPECT_FALSE(m_dlg.IsEnabled(D::kOperator));
    EXPECT_FALSE(m_dlg.IsEnabled(D::kPattern));
    EXPECT_FALSE(m_dlg.IsEnabled(D::kNot));
    m_dlg.Click(D::kAdd);  // valid without operator and pattern
    EXPECT_EQ(ui::ListView(m_dlg, D::kQueryList).Count(), 1);

    ChooseField("RECEIVE");
    EXPECT_EQ(m_dlg.Text(D::kPattern), "? days");
    EXPECT_FALSE(m_dlg.IsEnabled(D::kCase));
    m_dlg.Click(D::kAdd);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Enter the number of days in place of the question mark."});

    ChooseField("MAILSTATUS");
    EXPECT_EQ(ui::ComboBox(m_dlg, D::kOperator).Count(), 7);
    EXPECT_FALSE(m_dlg.IsEnabled(D::kPattern));
    m_dlg.Click(D::kAdd);  // a status needs no pattern

    ChooseField("FROM");
    m_dlg.SetText(D::kPattern, "");
    m_dlg.Click(D::kAdd);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The search condition is not valid."});
    m_dlg.SetCheck(D::kNot, 1);
    m_dlg.SetCheck(D::kCase, 1);
    m_dlg.SetText(D::kPattern, "Ivan, Petr");
    m_dlg.Click(D::kAdd);
    EXPECT_EQ(m_dlg.Text(D::kPattern), "");

    ui::ListView query(m_dlg, D::kQueryList);
    ASSERT_EQ(query.Count(), 3);
    EXPECT_EQ(query.ItemText(1, 2), "SCANNED");
    EXPECT_EQ(query.ItemText(2, 0), "FROM");
    EXPECT_EQ(query.ItemText(2, 1), "-");
    EXPECT_EQ(query.ItemText(2, 3), "+");
    EXPECT_EQ(query.ItemText(2, 4), "Ivan, Petr");
    // Selecting a row puts it back into the controls.
    ChooseField("ALL");
    m_dlg.SelectItem(D::kQueryList, 2);
    EXPECT_EQ(ui::ComboBox(m_dlg, D::kField).CurSel(), 3);
    EXPECT_EQ(m_dlg.GetCheck(D::kNot), 1);
    EXPECT_EQ(m_dlg.Text(D::kPattern), "Ivan, Petr");

    // Saved and loaded back whole, the copy-to tag with it.
    const std::string path = m_dir / "q.qry";
    m_dlg.SetText(D::kCopyTo, "MY.RESULTS");
    ASSERT_TRUE(m_dlg.SaveQuery(path));
    m_dlg.ClearQuery();
    EXPECT_EQ(query.Count(), 0);
    EXPECT_EQ(m_dlg.Text(D::kCopyTo), "");
    ASSERT_TRUE(m_dlg.LoadQuery(path));
    ASSERT_EQ(query.Count(), 3);
    EXPECT_EQ(query.ItemText(2, 4), "Ivan, Petr");
    EXPECT_EQ(m_dlg.Text(D::kCopyTo), "MY.RESULTS");
}

TEST_F(ExtSearchWindow, StartRefusesWhatCannotBeSearched)
{
    ChooseField("SUBJECT");
    m_dlg.SetText(D::kPattern, "linux");
    m_dlg.SetText(D::kLimit, "none");
    EXPECT_FALSE(m_dlg.StartSearch());
    // The controls' condition became the query; the limit went back to 500; no area was chosen.
    EXPECT_EQ(ui::ListView(m_dlg, D::kQueryList).Count(), 1);
    EXPECT_EQ(m_dlg.Text(D::kLimit), "500");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Select at least one area to search in."});

    ChooseAreas({"FIDO.ONE"});
    m_dlg.SetText(D::kCopyTo, " PLAIN.ECHO ");
    EXPECT_FALSE(m_dlg.StartSearch());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The area to copy to must be a local area."});

    m_dlg.SetText(D::kCopyTo, "");
    for (int i = 0; i < 99; ++i)
        m_dlg.Click(D::kAdd), m_dlg.SetText(D::kPattern, "x");
    EXPECT_EQ(ui::ListView(m_dlg, D::kQueryList).Count(), 100);
    EXPECT_FALSE(m_dlg.StartSearch());
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Too many search conditions (at most 99)."});
    (void)ui::ListView(m_dlg, D::kQueryList).DeleteItem(99);
    EXPECT_TRUE(m_dlg.StartSearch());
    RunToEnd();
    EXPECT_EQ(m_dlg.ResultRows().size(), 2u);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExtSearchWindow, ResultsOpenTheirMailWhateverTheFormat)
{
    ChooseField("SUBJECT");
    m_dlg.SetText(D::kPattern, "linux");
    ChooseAreas({"FIDO.ONE"});
    m_dlg.SetCheck(D::kMarkFound, 1);
    m_dlg.SetText(D::kLimit, "7");
    ASSERT_TRUE(m_dlg.StartSearch());
    RunToEnd();
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::ExtSearch, "MaxResults", 0), 7);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::ExtSearch, "MarkFound", 0), 1);
    EXPECT_EQ(m_dlg.Text(D::kCounter), "Found 2");
    EXPECT_EQ(m_dlg.Text(D::kStatus), "Idle");
    EXPECT_TRUE(m_dlg.IsEnabled(D::kStart));
    EXPECT_FALSE(m_dlg.IsEnabled(D::kStop));
    ui::ListView results(m_dlg, D::kResults);
    ASSERT_EQ(results.Count(), 2);
    EXPECT_EQ(results.ItemText(1, 0), "FIDO.ONE");
    EXPECT_EQ(results.ItemText(1, 2), "more linux");

    // The reader lists the area in another order; the mail is found by number and stamp.
    const int area = core::DbFindArea("FIDO.ONE");
    m_reader.rows = {2, 1, 0};
    m_dlg.ShowNextResult();  // none selected: the first
    EXPECT_EQ(m_reader.area, area);
    EXPECT_EQ(m_reader.selected, std::vector<int>{2});
    EXPECT_EQ(m_reader.top, 0);
    m_dlg.ShowNextResult();
    EXPECT_EQ(m_reader.selected, std::vector<int>{0});
    m_dlg.ShowNextResult();  // nothing past the last
    EXPECT_EQ(m_reader.shown, 2);

    // Saved, then loaded under a format that does not begin with the tag: rows still open by their fields.
    const std::string path = m_dir / "r.qre";
    ASSERT_TRUE(m_dlg.SaveResults(path));
    ASSERT_TRUE(reader::StoreResultFormat({"S I", ""}));
    m_dlg.ClearResults();
    m_dlg.Click(D::kStart);
    RunToEnd();
    ASSERT_EQ(results.Count(), 2);
    EXPECT_EQ(results.ItemText(0, 0), "Ivan linux hit");
    m_reader.selected.clear();
    m_dlg.ShowFirstResult();
    EXPECT_EQ(m_reader.selected, std::vector<int>{2});
    ASSERT_TRUE(m_dlg.LoadResults(path));
    ASSERT_EQ(results.Count(), 2);
    EXPECT_EQ(m_dlg.ResultKeys()[1].tag, "FIDO.ONE");
    EXPECT_EQ(m_dlg.ResultKeys()[1].header_number, 2);
    EXPECT_EQ(m_dlg.ResultKeys()[1].stamp, 13u);

    // A stamp that no longer matches: the mail is not opened.
    m_reader.rows = {0, 1, 2};
    m_reader.selected.clear();
    core::MailHeader h;
    ASSERT_EQ(core::DbGetHdrByIndex(area, 0, h), core::AREADB_OK);
    h.msgid_serial = 99;
    ASSERT_EQ(core::DbSetHdrByIndex(area, 0, h, true), core::AREADB_OK);
    m_dlg.ShowFirstResult();
    EXPECT_TRUE(m_reader.selected.empty());
}

}  // namespace

namespace {

TEST_F(ExtSearchWindow, DestinationChoiceListsOnlyLocalAreasAndScriptsPickAreasByPrefix)
{
    EXPECT_EQ(reader::LocalAreaLines(), std::vector<std::string>{"MY.RESULTS\t"});
    ui::testing::ExpectDialog(reader::CSearchAreaSelectDlg::kDialogKey, [](ui::Dialog& d) {
        d.Click(reader::CSearchAreaSelectDlg::kUse);  // nothing chosen: stays open
        EXPECT_TRUE(d.HasWindow());
        d.SelectItem(reader::CSearchAreaSelectDlg::kList, 0);
        d.Click(reader::CSearchAreaSelectDlg::kUse);
    });
    m_dlg.Click(D::kPickArea);
    EXPECT_EQ(m_dlg.Text(D::kCopyTo), "MY.RESULTS");

    EXPECT_TRUE(m_dlg.SelectAreaByPrefix("fido", true));
    EXPECT_FALSE(m_dlg.SelectAreaByPrefix("NOSUCH", true));
    ui::ListView areas(m_dlg, D::kAreaList);
    ASSERT_EQ(areas.SelectedRows().size(), 1u);
    EXPECT_EQ(areas.ItemText(areas.SelectedRows()[0], 0), "FIDO.ONE");
    EXPECT_TRUE(m_dlg.SelectAreaByPrefix("FIDO.O", false));
    EXPECT_TRUE(areas.SelectedRows().empty());
}

}  // namespace

// The simple search's "Find Next" over an area made by the test writer: the three directions, "Everywhere"
// becoming "Downward" after a hit, the wildcard with and without case, multiselection, the text line of a hit
// and the highlight countdown; and the window's search again and its Exit.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/msgbase/area_database.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/box_style.h"
#include "platform/ui/testing.h"
#include "reader/lists/mail_text_list_box.h"
#include "reader/search/search_host.h"
#include "reader/search/simple_search.h"
#include "reader/search/simple_search_dlg.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/reader/search/fake_reader.h"

namespace {

namespace ui = platform::ui;
using reader::FindOutcome;
using testsearch::MailOf;

class SimpleSearch : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        const fixture::Area one = fixture::MakeArea("FIDO.ONE", "00000002");
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({one}));
        fixture::WriteMails(Base(), one,
                            {MailOf("Ivan", "hello", 1), MailOf("Petr", "abc here", 2), MailOf("Olga", "zzz", 3),
                             MailOf("Anna", "ABC upper", 4)},
                            {"nothing\r", "x\r", "line1\rline2 a c\r", "y\r"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        m_reader.area = core::DbFindArea("FIDO.ONE");
        m_reader.rows = {0, 1, 2, 3};
        reader::SetSearchHost(&m_reader);
        m_settings.pattern = "a?c";
        m_settings.direction = reader::kSearchEverywhere;
    }
    void TearDown() override
    {
        reader::SetSearchHost(nullptr);
        ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }
    reader::FindResult Next() { return reader::FindNextMail(m_settings, m_reader); }

    testsearch::FakeReader m_reader;
    reader::SearchSettings m_settings;
};

TEST_F(SimpleSearch, EverywhereThenDownwardToTheEnd)
{
    m_reader.selected = {2};
    m_reader.caret = 2;
    reader::FindResult r = Next();  // "Everywhere" starts before the first mail whatever is selected
    EXPECT_EQ(r.outcome, FindOutcome::Found);
    EXPECT_EQ(r.row, 1);
    EXPECT_EQ(r.status, "Found in Subject");
    EXPECT_EQ(m_settings.direction, reader::kSearchDownward);
    EXPECT_EQ(m_reader.selected, std::vector<int>{1});
    EXPECT_EQ(m_reader.top, 0);
    EXPECT_EQ(reader::SearchState().found_stamp, 2u);
    EXPECT_EQ(reader::SearchState().last_pattern, "a?c");

    r = Next();
    EXPECT_EQ(r.row, 2);
    EXPECT_EQ(r.status, "Found in Mailtext");
    EXPECT_EQ(m_reader.text_line, 1);  // the hit is on the second line of the prepared text
    EXPECT_EQ(m_reader.top, 1);
    r = Next();
    EXPECT_EQ(r.row, 3);  // "ABC" without case
    r = Next();
    EXPECT_EQ(r.outcome, FindOutcome::NotFound);
    EXPECT_EQ(r.status, "Not found");
    EXPECT_EQ(m_reader.shown, 3);
}

TEST_F(SimpleSearch, UpwardCaseAndMultiselection)
{
    m_settings.direction = reader::kSearchUpward;
    EXPECT_EQ(Next().outcome, FindOutcome::NotFound);  // nothing selected: nothing above
    m_reader.selected = {3};
    m_reader.caret = 3;
    reader::FindResult r = Next();
    EXPECT_EQ(r.row, 2);
    EXPECT_EQ(m_settings.direction, reader::kSearchUpward);
    EXPECT_EQ(Next().row, 1);

    m_settings.ignore_case = false;
    m_settings.multiselect = true;
    m_settings.direction = reader::kSearchDownward;
    m_reader.selected = {0};
    m_reader.caret = 0;
    EXPECT_EQ(Next().row, 1);
    EXPECT_EQ(Next().row, 2);
    EXPECT_EQ(Next().outcome, FindOutcome::NotFound);  // "ABC" differs in case now
    EXPECT_EQ(m_reader.selected, (std::vector<int>{0, 1, 2}));

    m_settings.in_text = false;
    m_settings.direction = reader::kSearchEverywhere;
    m_settings.pattern = "LINE2";
    EXPECT_EQ(Next().outcome, FindOutcome::NotFound);  // the text is left out
    m_settings.pattern = "";
    EXPECT_EQ(Next().outcome, FindOutcome::Nothing);
}

TEST_F(SimpleSearch, AHitTurnsTheTextHighlightOnForTwoMails)
{
    reader::SearchHighlight& h = reader::TextSearchHighlight();
    h = {};
    m_settings.show_results = false;
    ASSERT_EQ(Next().outcome, FindOutcome::Found);
    EXPECT_FALSE(h.on);
    m_settings.show_results = true;
    m_settings.ignore_case = false;
    m_settings.direction = reader::kSearchEverywhere;
    ASSERT_EQ(Next().outcome, FindOutcome::Found);
    EXPECT_TRUE(h.on);
    EXPECT_EQ(h.countdown, 2);
    EXPECT_EQ(h.text, "a?c");
    EXPECT_TRUE(h.case_sensitive);
    h = {};
}

TEST_F(SimpleSearch, WindowSearchesAgainAtOnceAndExitStoresItsSettings)
{
    core::ProfileWriteString(core::ProfileSection::Search, "SearchPattern", "zz", false);
    core::ProfileWriteInt(core::ProfileSection::Search, "Direction", reader::kSearchDownward, false);
    reader::RequestSearchAgain();
    using D = reader::CSimpleSearchDlg;
    std::string handed;
    D window([&](const std::string& p) { handed = p; });
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(window.Text(D::kStatus), "Found in Subject");
    EXPECT_EQ(m_reader.selected, std::vector<int>{2});
    EXPECT_FALSE(reader::TakeSearchAgain());
    window.SetText(D::kPattern, "hello");
    window.Click(D::kUpward);
    window.Click(D::kFindNext);
    EXPECT_EQ(m_reader.selected, std::vector<int>{0});
    window.Click(D::kExtended);  // hands the last pattern over and leaves as Exit does
    EXPECT_EQ(handed, "hello");
    EXPECT_FALSE(window.HasWindow());
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Search, "SearchPattern", ""), "hello");
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Search, "Direction", -1), reader::kSearchUpward);
}

}  // namespace

// The search windows drawn by the Qt backend off screen, in English, German and Russian: PNG files in the build's
// "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_thread.h"
#include "platform/win/code_page.h"
#include "reader/search/editable_text.h"
#include "reader/search/ext_search_dlg.h"
#include "reader/search/filter_cfg_dlg.h"
#include "reader/search/result_format.h"
#include "reader/search/result_format_dlg.h"
#include "reader/search/search_area_select_dlg.h"
#include "reader/search/search_replace_dlg.h"
#include "reader/search/simple_search_dlg.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class SearchScreens : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        testsupport::PrepareQtScreen();
        ASSERT_TRUE(testsupport::QtScreenStarted());
        fixture::Area one = fixture::MakeArea("FIDO.LINUX", "00000002");
        fixture::Area ru = fixture::MakeArea("RU.FIDOTECH", "00000003");
        fixture::Area local = fixture::MakeArea("SEARCH.RESULTS", "00000004");
        local.carbon_copy = 1;
        local.description = "Hits of the extended search\r\nsecond line";
        fixture::Area mine = fixture::MakeArea("MY.NOTES", "00000005");
        mine.carbon_copy = 1;
        mine.description = platform::win::FromUtf8("Мои заметки", platform::win::CodePage::Cp1251);
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({one, ru, local, mine}));
        fixture::Mail m;
        m.from = "Ivan Petrov";
        m.to = "All";
        m.subject = "Kernel 6.1 on a point";
        m.date = "01 Dec 26  10:00:00";
        m.msgid = 5;
        fixture::Mail r = m;
        r.from = platform::win::FromUtf8("Иван Петров", platform::win::CodePage::Cp866);
        r.subject = platform::win::FromUtf8("Ядро Linux на пойнте", platform::win::CodePage::Cp866);
        fixture::WriteMails(Base(), one, {m, m}, {"linux\r", "more linux\r"});
        fixture::WriteMails(Base(), ru, {r}, {"linux\r"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        ASSERT_TRUE(reader::StoreResultFormat({"ATSTI", "72,154"}));
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        testsupport::ClearQtScreen();
        fixture::MsgBaseTest::TearDown();
    }
    void Language(int language)
    {
        const std::string file = testsupport::ReadFileText(testsupport::SourceDir() + "/data/lang.def");
        core::SetLanguageTable(language == core::kLangEnglish ? std::vector<std::string>{}
                                                              : core::ParseLanguageSection(file, language).entries);
        core::SetUiLanguage(language);
    }
    void Keep(const std::string& png, const std::string& file, int min_width, int min_height)
    {
        int width = 0, height = 0;
        ASSERT_TRUE(testsupport::PngSize(png, width, height));
        EXPECT_GT(width, min_width);
        EXPECT_GT(height, min_height);
        fs::copy_file(png, testsupport::ScreenshotsDir() / file, fs::copy_options::overwrite_existing);
    }
    void ShootModal(ui::Dialog& dialog, const std::string& file, int leave,
                    const std::function<void(ui::Dialog&)>& fill)
    {
        const std::string png = m_dir / file;
        ui::testing::ExpectDialog(dialog.Key(), [&](ui::Dialog& d) {
            fill(d);
            EXPECT_TRUE(d.SaveImage(png));
            for (const ui::ClippedText& c : d.ClippedTexts())
                ADD_FAILURE() << file << ": clipped " << c.control_id << " '" << c.text << "'";
            d.Click(leave);
        });
        (void)dialog.DoModal();
        Keep(png, file, 300, 150);
    }
};

TEST_F(SearchScreens, SearchWindowsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        Language(l.language);
        {
            using D = reader::CExtSearchDlg;
            D search;
            ASSERT_TRUE(search.Create());
            search.ShowWindow(true);
            search.SetText(D::kPattern, "linux");
            ui::ListView areas(search, D::kAreaList);
            for (int r = 0; r < areas.Count(); ++r)
                if (areas.ItemText(r, 0) == "FIDO.LINUX" || areas.ItemText(r, 0) == "RU.FIDOTECH")
                    areas.SetSelected(r, true);
            search.Click(D::kAdd);
            search.SelectItem(D::kField, 7);
            search.SetText(D::kPattern, "3");
            search.Click(D::kAdd);
            search.SelectItem(D::kField, 0);
            search.SetText(D::kPattern, "kernel");
            search.SetText(D::kCopyTo, "SEARCH.RESULTS");
            ASSERT_TRUE(search.StartSearch());
            ASSERT_TRUE(search.WaitForSearchEnd(30000));
            while (ui::ProcessPendingCalls() > 0) {
            }
            EXPECT_EQ(ui::ListView(search, D::kResults).Count(), 3);
            const std::string file = std::string("ext_search_") + l.name + ".png";
            ASSERT_TRUE(search.SaveImage(m_dir / file));
            for (const ui::ClippedText& c : search.ClippedTexts())
                ADD_FAILURE() << file << ": clipped " << c.control_id << " '" << c.text << "'";
            Keep(m_dir / file, file, 700, 450);
            search.DestroyWindow();
        }
        reader::CResultFormatDlg format;
        ShootModal(format, std::string("result_format_") + l.name + ".png", reader::CResultFormatDlg::kCancel,
                   [](ui::Dialog& d) { d.SetText(reader::CResultFormatDlg::kFormat, "A S TIT D"); });
        reader::CSearchAreaSelectDlg pick;
        ShootModal(pick, std::string("search_area_select_") + l.name + ".png", reader::CSearchAreaSelectDlg::kCancel,
                   [](ui::Dialog& d) { ui::ListBox(d, reader::CSearchAreaSelectDlg::kList).SetCurSel(0); });
        {
            using S = reader::CSimpleSearchDlg;
            S simple;
            ASSERT_TRUE(simple.Create());
            simple.ShowWindow(true);
            simple.SetText(S::kPattern, "a?c");
            simple.SetText(S::kStatus, core::LangText2("Not found", "Не найдено"));
            const std::string file = std::string("simple_search_") + l.name + ".png";
            ASSERT_TRUE(simple.SaveImage(m_dir / file));
            for (const ui::ClippedText& c : simple.ClippedTexts())
                ADD_FAILURE() << file << ": clipped " << c.control_id << " '" << c.text << "'";
            Keep(m_dir / file, file, 300, 200);
            simple.DestroyWindow();
        }
        struct Box : reader::EditableText
        {
            std::string WholeText() const override { return {}; }
            void Select(std::size_t, std::size_t) override {}
            void ReplaceSelection(std::string_view) override {}
        } box;
        reader::CSearchReplaceDlg replace(box);
        ShootModal(replace, std::string("search_replace_") + l.name + ".png", reader::CSearchReplaceDlg::kCancel,
                   [](ui::Dialog& d) {
                       d.SetText(reader::CSearchReplaceDlg::kSearch, "teh");
                       d.SetText(reader::CSearchReplaceDlg::kReplace, "the");
                   });
        reader::CFilterCfgDlg filter;
        ShootModal(filter, std::string("display_filter_") + l.name + ".png", reader::CFilterCfgDlg::kCancel,
                   [](ui::Dialog& d) {
                       d.Click(reader::CFilterCfgDlg::kSubject);
                       d.SetText(reader::CFilterCfgDlg::kSubjectText, "point?setup");
                       d.Click(reader::CFilterCfgDlg::kShowLast);
                       d.SetText(reader::CFilterCfgDlg::kCountText, "50");
                   });
        core::DbCloseAreas();
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    }
}

}  // namespace

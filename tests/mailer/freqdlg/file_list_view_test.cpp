// The file-list viewer: the line index with its limit, the pages built from it, moving and searching a list of
// 300,000 lines, the two code-page tables, and the names taken back into the file request dialog.
#include "mailer/freqdlg/file_list_view_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mailer/freqdlg/file_list_index.h"
#include "mailer/freqdlg/file_request_dlg.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/input.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/mailer/freqdlg/freq_fixture.h"
#include "tests/support/dialog_script.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using V = mailer::CFilelistRequestDlg;

std::string Numbered(int lines)
{
    std::string text;
    char line[40];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, "FILE%06d.ZIP  Description %d\n", i, i);
        text += line;
    }
    return text;
}

TEST(FileListIndex, StoresTheOffsetBehindEveryLineFeedUpToTheLimit)
{
    const struct
    {
        std::string bytes;
        mailer::IndexResult result;
        std::size_t lines;
    } cases[] = {
        {"", mailer::IndexResult::Ok, 1},
        {"no line end", mailer::IndexResult::Ok, 1},
        {"a\r\nbb\n\nccc", mailer::IndexResult::Ok, 4},
        {std::string(mailer::kMaxFileListLines, '\n'), mailer::IndexResult::Ok, mailer::kMaxFileListLines + 1},
        {std::string(mailer::kMaxFileListLines + 1, '\n'), mailer::IndexResult::TooBig, mailer::kMaxFileListLines + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        mailer::FileListIndex index;
        ASSERT_EQ(index.Reset(), mailer::IndexResult::Ok);
        // Fed in uneven pieces, as blocks of a file end anywhere.
        mailer::IndexResult result = mailer::IndexResult::Ok;
        for (std::size_t at = 0; at < c.bytes.size() && result == mailer::IndexResult::Ok; at += 7)
            result = index.Feed(std::string_view(c.bytes).substr(at, 7));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(index.LineCount(), c.lines);
    }
    mailer::FileListIndex index;
    ASSERT_EQ(index.Reset(), mailer::IndexResult::Ok);
    ASSERT_EQ(index.Feed("a\r\nbb\n\nccc"), mailer::IndexResult::Ok);
    EXPECT_EQ(index.Offset(1), 3u);
    EXPECT_EQ(index.Offset(2), 6u);
    EXPECT_EQ(index.Offset(3), 7u);
}

TEST(FileListIndex, PagesEndAtTheLastLineEndWithinTheirBytes)
{
    const std::string long_line(15000, 'x');
    const struct
    {
        std::string bytes;
        int lines;
        std::string page;
    } cases[] = {
        {"a\nb\nc\n", 5, "a\r\nb\r\nc\r\n"},  // shorter than a page
        {"a\nb\nc\n", 1, "a\r\nb\r\n"},       // a page and the line behind it
        {"a\nb\nc", 9, "a\r\nb\r\nc"},        // the end of the file without a line end
        {long_line + "\n" + std::string(6000, 'y') + "\nz\n", 9, long_line + "\r\n"},
        {std::string(30000, 'w') + "\n", 9, std::string(mailer::kPageBytes, 'w')},  // one line alone is cut
        {std::string(19998, 'v') + "\n", 9, std::string(19998, 'v') + "\r\n"},      // exactly the limit
        {std::string(19999, 'u') + "\n", 9, std::string(19999, 'u')},               // its line end has no room
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(mailer::BuildPage(c.bytes, c.lines), c.page);
    }
}

class FileListViewer : public freqfix::FreqTest
{
protected:
    std::string Put(const std::string& name, const std::string& bytes)
    {
        const std::string path = Util() + "/" + name;
        testsupport::WriteFileText(path, bytes);
        return path;
    }
    static void Key(ui::Dialog& d, int key)
    {
        ui::KeyEvent event;
        event.key = key;
        event.control_id = V::kViewer;
        EXPECT_TRUE(d.PreTranslateKey(event));
    }
};

TEST_F(FileListViewer, ALongListIsPagedAndMovedFromItsIndex)
{
    V viewer(Put("2_5020_1.filelist", Numbered(300000)));
    testsupport::RunScripted(viewer, [&](ui::Dialog& d) {
        auto& v = static_cast<V&>(d);
        ASSERT_EQ(v.LineCount(), 300001u);
        const std::size_t page = static_cast<std::size_t>(v.LinesPerPage());
        ASSERT_GT(page, 4u);
        EXPECT_TRUE(d.Text(V::kViewer).starts_with("FILE000000.ZIP  Description 0\r\nFILE000001.ZIP"));
        Key(d, ui::key::PageDown);
        EXPECT_EQ(v.TopLine(), page / 2);
        Key(d, ui::key::Down);
        Key(d, ui::key::Down);
        Key(d, ui::key::Up);
        EXPECT_EQ(v.TopLine(), page / 2 + 1);
        Key(d, ui::key::End);
        EXPECT_EQ(v.TopLine(), 300001u - page);
        Key(d, ui::key::Down);  // not beyond the last page
        EXPECT_EQ(v.TopLine(), 300001u - page);
        Key(d, ui::key::Home);
        EXPECT_EQ(v.TopLine(), 0u);
        Key(d, ui::key::Up);
        EXPECT_EQ(v.TopLine(), 0u);

        d.SetText(V::kLineNumber, "150000");
        d.Click(V::kGotoLine);
        EXPECT_EQ(v.TopLine(), 150000u);
        EXPECT_TRUE(d.Text(V::kViewer).starts_with("FILE150000.ZIP"));
        EXPECT_EQ(ui::TrackBar(d, V::kScrollBar).Pos(), 30000);
        ui::TrackBar(d, V::kScrollBar).Drag(1000);  // one unit is five lines
        EXPECT_EQ(v.TopLine(), 5000u);
        // A page holds the lines shown and the one behind them.
        const std::string text = d.Text(V::kViewer);
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), page + 1);
        EXPECT_TRUE(text.ends_with("Description " + std::to_string(5000 + page) + "\r\n"));
        d.Click(V::kCancel);
    });
    EXPECT_EQ(viewer.Result(), "");
}

TEST_F(FileListViewer, AListShorterThanAPageStaysAtItsFirstLine)
{
    V viewer(Put("2_5020_1.filelist", Numbered(3)));
    testsupport::RunScripted(viewer, [&](ui::Dialog& d) {
        auto& v = static_cast<V&>(d);
        for (const int id : {V::kBottom, V::kPageDownButton}) {
            d.Click(id);
            EXPECT_EQ(v.TopLine(), 0u) << id;
        }
        d.SetText(V::kLineNumber, "2");
        d.Click(V::kGotoLine);
        EXPECT_EQ(v.TopLine(), 0u);
        d.Click(V::kCancel);
    });
}

TEST_F(FileListViewer, TooManyLineFeedsAreRefusedAndTheViewStaysEmpty)
{
    V viewer(Put("2_5020_1.filelist", std::string(mailer::kMaxFileListLines + 1, '\n')));
    testsupport::RunScripted(viewer, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(V::kViewer), "");
        d.Click(V::kTop);
        d.Click(V::kCancel);
    });
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The file is too big."});
    ui::testing::ClearBoxLog();
    V missing(Util() + "/2_5020_9.filelist");
    testsupport::RunScripted(missing, [&](ui::Dialog& d) { d.Click(V::kCancel); });
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Cannot open the file list " + Util() + "/2_5020_9.filelist."});
}

TEST_F(FileListViewer, SearchStartsAtTheCaretAndBehindASelection)
{
    std::string list = "alpha one\nbeta\nALPHA two\n";
    for (int i = 0; i < 20; ++i)
        list += "filler " + std::to_string(i) + "\n";
    list += "alpha three\n";
    V viewer(Put("2_5020_1.filelist", list));
    testsupport::RunScripted(viewer, [&](ui::Dialog& d) {
        auto& v = static_cast<V&>(d);
        ui::Edit edit(d, V::kViewer);
        auto selected = [&] {
            int start = 0;
            int end = 0;
            edit.GetSel(start, end);
            return d.Text(V::kViewer).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        };
        edit.SetSel(0, 0);
        d.SetText(V::kSearch, "alpha");
        d.Click(V::kFindSensitive);  // the caret's line holds it
        EXPECT_EQ(v.TopLine(), 0u);
        EXPECT_EQ(selected(), "alpha");
        d.Click(V::kFindSensitive);  // behind the selection; the case must match
        EXPECT_EQ(v.TopLine(), 23u - 3u);
        EXPECT_EQ(selected(), "alpha");
        EXPECT_EQ(edit.LineFromChar(-1), 3);

        d.Click(V::kTop);
        edit.SetSel(0, 5);
        d.SetText(V::kSearch, "al?ha");
        d.Click(V::kFindInsensitive);
        EXPECT_EQ(v.TopLine(), 2u);  // the hit in the first three lines is shown from itself
        EXPECT_EQ(selected(), "ALPHA");
        d.Click(V::kCancel);
    });
}

TEST_F(FileListViewer, OemListsGoThroughTheOemTableAndAnsiListsShowAsTheyAre)
{
    const platform::win::CodePagePair desktop = platform::win::CurrentCodePages();
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    const std::string oem = "\x8f\xe0\xa8\xa2\xa5\xe2.ZIP";  // CP866
    V viewer(Put("2_5020_1.filelist", oem + "\n"));
    testsupport::RunScripted(viewer, [&](ui::Dialog& d) {
        const std::string ansi = "\xcf\xf0\xe8\xe2\xe5\xf2.ZIP";  // CP1251
        EXPECT_EQ(d.GetCheck(V::kOem), 1);
        EXPECT_EQ(d.Text(V::kViewer), ansi + "\r\n");
        d.SetCheck(V::kOem, 0);
        d.SetCheck(V::kAnsi, 1);
        d.Click(V::kAnsi);
        EXPECT_EQ(d.Text(V::kViewer), oem + "\r\n");  // as it is
        d.SetCheck(V::kAnsi, 0);
        d.SetCheck(V::kOem, 1);
        d.Click(V::kOem);
        d.SetText(V::kSearch, "\xe2\xe5\xf2");  // found in the text read through the OEM table
        d.Click(V::kFindInsensitive);
        int start = 0;
        int end = 0;
        ui::Edit(d, V::kViewer).GetSel(start, end);
        EXPECT_EQ(start, 3);
        EXPECT_EQ(end, 6);
        d.SetText(V::kNames, "FIRST.ZIP");
        ui::Edit(d, V::kViewer).SetSel(0, static_cast<int>(oem.size()));
        d.Click(V::kAdd);
        EXPECT_EQ(d.Text(V::kNames), "FIRST.ZIP " + ansi);
        d.Click(V::kOk);
    });
    EXPECT_EQ(viewer.Result(), "FIRST.ZIP \xcf\xf0\xe8\xe2\xe5\xf2.ZIP");
    platform::win::SetCodePages(desktop);
}

TEST_F(FileListViewer, NamesChosenGoToTheRequestWithTheListsAddress)
{
    (void)Put("2_5030_2_4.filelist", "A.ZIP\nB.ZIP\n");
    using D = mailer::CFileRequestDlg;
    D dialog(Outbound(), Util());
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        ui::testing::ExpectDialog(V::kDialogKey, [](ui::Dialog& v) {
            v.SetText(V::kNames, " A.ZIP B.ZIP ");
            v.Click(V::kOk);
        });
        testsupport::SelectItem(d, D::kFileLists, 0);
        d.SendNotify(D::kFileLists, ui::Notify::DoubleClicked);
        EXPECT_EQ(d.Text(D::kNames), "A.ZIP B.ZIP");
        EXPECT_EQ(d.Text(D::kAddress), "2:5030/2.4");
        d.Click(D::kExit);
    });
}

}  // namespace

// The caption row of the main window: how the area caption and the status text share it, and the texts that
// its fields get.
#include "reader/mainwnd/status_line.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/text_metrics.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/reader_layout.h"

namespace {

namespace ui = platform::ui;
namespace ctl = reader::ctl;

TEST(SplitCaptionRow, Cases)
{
    const ui::Rect row{172, 4, 872, 19};  // 700 pixels wide
    struct Case
    {
        const char* what;
        int caption, status;
        int caption_right, status_left;
    };
    const Case cases[] = {
        {"no status text: the caption has the whole row", 600, 0, 872, 872},
        {"both fit: the status text at the right end, the caption up to it", 200, 300, 872 - 300 - 12, 872 - 300},
        {"a long status text leaves the caption its text", 200, 600, 172 + 200, 172 + 200 + 12},
        {"a long caption leaves the status text its text", 600, 200, 872 - 200 - 12, 872 - 200},
        {"both long: half each", 600, 600, 172 + 344, 172 + 344 + 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const reader::CaptionRow r = reader::SplitCaptionRow(row, c.caption, c.status);
        EXPECT_EQ(r.caption, (ui::Rect{172, 4, c.caption_right, 19}));
        EXPECT_EQ(r.status, (ui::Rect{c.status_left, 4, 872, 19}));
    }
    // A row narrower than the gap: no room for a status text.
    const reader::CaptionRow narrow = reader::SplitCaptionRow({172, 4, 180, 19}, 50, 50);
    EXPECT_EQ(narrow.status.Width(), 0);
    EXPECT_EQ(narrow.caption, (ui::Rect{172, 4, 172, 19}));
}

TEST(StatusLine, TheStatusTextSharesTheRowWhileItHasAText)
{
    ui::InitializeUi(ui::BackendKind::Headless);
    ui::Dialog window(reader::CMainReaderDlg::Template());
    reader::StatusLine line(window);
    const ui::Rect row{172, 4, 872, 19};
    line.Place(row);
    line.SetCaption("NETMAIL (Private Mails)");
    EXPECT_EQ(window.Text(ctl::kAreaCaption), "NETMAIL (Private Mails)");
    EXPECT_EQ(window.ControlRect(ctl::kAreaCaption), row);
    EXPECT_FALSE(window.IsVisible(ctl::kStatusText));

    const std::string text = "Message editor: not available in this build";
    line.Show(text);
    const int width = ui::MeasureText({}, text).width + ui::MeasureText({}, "W").width;  // a letter to spare
    EXPECT_EQ(window.Text(ctl::kStatusText), text);
    EXPECT_TRUE(window.IsVisible(ctl::kStatusText));
    EXPECT_EQ(window.ControlRect(ctl::kStatusText), (ui::Rect{872 - width, 4, 872, 19}));
    EXPECT_EQ(window.ControlRect(ctl::kAreaCaption).right, 872 - width - reader::kCaptionRowGap);
    // A new place (the window was sized) keeps the share.
    line.Place({172, 4, 1072, 19});
    EXPECT_EQ(window.ControlRect(ctl::kStatusText), (ui::Rect{1072 - width, 4, 1072, 19}));

    line.Clear();
    EXPECT_EQ(window.Text(ctl::kStatusText), "");
    EXPECT_FALSE(window.IsVisible(ctl::kStatusText));
    EXPECT_EQ(window.ControlRect(ctl::kAreaCaption).right, 1072);
}

TEST(StatusLine, TheMailCounterIsWrittenOnlyWhenItsTextChanges)
{
    ui::InitializeUi(ui::BackendKind::Headless);
    ui::Dialog window(reader::CMainReaderDlg::Template());
    reader::StatusLine line(window);
    line.SetCounter("2/3(1)");
    EXPECT_EQ(window.Text(ctl::kMailCounter), "2/3(1)");
    window.SetText(ctl::kMailCounter, "typed over");
    line.SetCounter("2/3(1)");
    EXPECT_EQ(window.Text(ctl::kMailCounter), "typed over");
    line.SetCounter("3/3");
    EXPECT_EQ(window.Text(ctl::kMailCounter), "3/3");
}

}  // namespace

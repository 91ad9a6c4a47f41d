// Search and replace in an editable text: the guard against a replacement holding the search text, every
// occurrence replaced (at most 501), and each round going on behind the text it inserted.
#include <gtest/gtest.h>

#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/box_style.h"
#include "platform/ui/testing.h"
#include "reader/search/editable_text.h"
#include "reader/search/search_replace_dlg.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
using D = reader::CSearchReplaceDlg;

// A text with a selection, as an edit control holds it.
struct TextBox : reader::EditableText
{
    explicit TextBox(std::string t) : text(std::move(t)) {}
    std::string WholeText() const override { return text; }
    void Select(std::size_t s, std::size_t e) override { start = s, end = e; }
    void ReplaceSelection(std::string_view r) override { text.replace(start, end - start, r); }
    std::string text;
    std::size_t start = 0, end = 0;
};

TEST(ReplaceInText, Cases)
{
    struct Case
    {
        const char* text;
        const char* search;
        const char* replacement;
        bool ignore_case;
        const char* want;
        int count;
    };
    const Case cases[] = {
        {"xy and xy, xyxy", "xy", "x", false, "x and x, xx", 4},
        {"aabb", "ab", "a", false, "aab", 1},  // the inserted "a" is not matched again
        {"Hello HELLO hello", "hello", "bye", true, "bye bye bye", 3},
        {"Hello HELLO hello", "hello", "bye", false, "Hello HELLO bye", 1},
        {"a1c a2c abd", "a?c", "-", false, "- - abd", 2},
        {"nothing here", "zz", "y", false, "nothing here", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextBox box(c.text);
        EXPECT_EQ(reader::ReplaceInText(box, c.search, c.replacement, c.ignore_case, false), c.count);
        EXPECT_EQ(box.text, c.want);
    }
    std::string many;
    for (int i = 0; i < 600; ++i)
        many += "xy ";
    TextBox box(many);
    EXPECT_EQ(reader::ReplaceInText(box, "xy", "x", false, false), 501);
}

class SearchReplaceDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetProfileFileName(m_dir / "vesk.ini");
    }
    void TearDown() override { ui::testing::Reset(); }
    testsupport::TempDir m_dir;
};

TEST_F(SearchReplaceDialog, RefusesAReplacementHoldingTheSearchTextThenReplacesAndStores)
{
    TextBox box("x marks the spot, x again");
    D dialog(box);
    ui::testing::ExpectDialog(D::kDialogKey, [](ui::Dialog& d) {
        EXPECT_EQ(d.GetCheck(D::kIgnoreCase), 1);  // the defaults
        EXPECT_EQ(d.GetCheck(D::kUserConvert), 1);
        d.SetText(D::kSearch, "x");
        d.SetText(D::kReplace, "xy");
        d.Click(D::kOk);
        EXPECT_TRUE(d.HasWindow());  // refused, still open
        ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
        d.SetText(D::kReplace, "X!");
        d.SetCheck(D::kUserConvert, 0);
        d.Click(D::kOk);
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdOk);
    EXPECT_EQ(box.text, "X! marks the spot, X! again");
    EXPECT_EQ(dialog.Replaced(), 2);
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Search, "ReplacePattern", ""), "X!");
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Search, "UserConvert", 1), 0);
}

}  // namespace

// The header editor's window driven without a screen on a base the station wrote.
#include "basetool/header_editor.h"

#include <gtest/gtest.h>

#include <fstream>

#include "basetool/fixed_text.h"
#include "basetool/header_attributes_dlg.h"
#include "basetool/tool_fonts.h"
#include "basetool/tool_input_query.h"
#include "basetool/tool_program.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "basetool/wwd.h"
#include "core/msgbase/mail_header.h"
#include "core/util/byte_fields.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/testing.h"
#include "tests/basetool/tool_test_support.h"

namespace {

namespace ui = platform::ui;
namespace le = core::le;
using basetool::HeaderEditor;
using basetool::ToolText;
using E = HeaderEditor;
using H = core::MailHeader;

class HeaderEditorWindowTest : public tooltest::ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        tooltest::WriteCoreBase({"RU.TEST"}, 3);
        m_program.Guard().Open(Base(), false);
        ASSERT_EQ(m_program.Wwd().LoadFromFile(BasePath("areas.wwd")), 0);
        m_program.Wwd().SelectRecord(2);
    }
    void Show(const std::function<void(ui::Dialog&)>& script)
    {
        HeaderEditor editor(m_program, BasePath("00000002.hdr"));
        ui::testing::ExpectDialog(E::kDialogKey, [&](ui::Dialog& d) {
            script(d);
            d.Click(E::kExit);
        });
        EXPECT_EQ(editor.DoModal(), ui::kIdCancel);
        EXPECT_TRUE(ui::testing::Failures().empty());
    }
    std::vector<std::uint8_t> Read(const std::string& name)
    {
        std::ifstream in(BasePath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    basetool::ToolProgram m_program{{}, Paths(), basetool::ToolWindows{}};
};

TEST_F(HeaderEditorWindowTest, ShowsTheMailFromEitherSourceAndSavesAnEditIntoBothFiles)
{
    const auto mes_before = Read("00000002.mes");
    Show([&](ui::Dialog& d) {
        EXPECT_EQ(ui::ListView(d, E::kList).Count(), 3);
        EXPECT_EQ(d.Text(E::kPanel1), ToolText("Всего 3 писем"));
        d.SelectItem(E::kList, 1);
        EXPECT_EQ(d.Text(E::kEcho), "RU.TEST");
        EXPECT_NE(d.Text(E::kText).find("Text RU.TEST 1"), std::string::npos);
        EXPECT_EQ(d.Text(E::kSource), ToolText("Отображать данные из *.MES"));
        d.Click(E::kSource);
        EXPECT_EQ(d.Text(E::kSource), ToolText("Отображать данные из *.HDR"));
        d.Click(E::kHex);
        EXPECT_EQ(d.Text(E::kText).rfind(" --------Header of message-------- ", 0), 0u);
        d.Click(E::kHex);
        // Moving without a save leaves the files alone; the save writes the header and its copy.
        EXPECT_EQ(Read("00000002.mes"), mes_before);
        d.SetText(E::kSubject, "Edited");
        d.Click(E::kSave);
        EXPECT_TRUE(ui::testing::Failures().empty());
    });
    const auto hdr = Read("00000002.hdr");
    const auto mes = Read("00000002.mes");
    const std::span<const std::uint8_t> h(hdr.data() + 238, 238);
    EXPECT_EQ(basetool::FixedToStr(h, H::kSubject, 71), "Edited");
    const std::int32_t offset = le::GetI32(h, H::kTextOffset);
    const std::span<const std::uint8_t> prefix(mes.data() + offset, 278);
    EXPECT_EQ(basetool::FixedToStr(prefix, core::MailTextPrefix::kHeaderOffset + H::kSubject, 71), "Edited");
    EXPECT_EQ(basetool::FixedToStr(prefix, 20, 19), "RU.TEST");
    EXPECT_EQ(mes.size(), mes_before.size());
}

TEST_F(HeaderEditorWindowTest, TheAttributesDialogKeepsBitsWithoutABox)
{
    // Boxes in table order: a bit the table lacks (0x0200 of the attribute word, status bits above 0x2000)
    // survives OK; a box's bit follows its box.
    const std::uint32_t attributes = 0x0200 | 0x0100 | 0x0001;
    std::vector<bool> a(basetool::AttributeBits().size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = basetool::AttributeBits()[i].bit == 0x0100;
    bool boxes[14];
    std::copy(a.begin(), a.end(), boxes);
    EXPECT_EQ(basetool::ApplyBoxes(attributes, basetool::AttributeBits(), boxes), 0x0300u);
    bool none[14] = {};
    EXPECT_EQ(basetool::ApplyBoxes(0x12340000u | 0x3FFFu, basetool::StatusBits(), none), 0x12340000u);

    Show([&](ui::Dialog& d) {
        d.SetText(E::kAttributes, std::to_string(0x0200 | 0x0100));
        d.SetText(E::kStatus, std::to_string(0x40000 | 0x0008));
        ui::testing::ExpectDialog(basetool::HeaderAttributesDlg::kDialogKey, [](ui::Dialog& f) {
            using F = basetool::HeaderAttributesDlg;
            EXPECT_EQ(f.GetCheck(F::kAttributeBase + 8), 1);  // "Локальное", 0x0100
            EXPECT_EQ(f.GetCheck(F::kAttributeBase + 7), 0);
            EXPECT_EQ(f.GetCheck(F::kStatusBase + 3), 1);  // read
            f.Click(F::kAttributeBase + 8);
            f.Click(F::kStatusBase + 0);
            f.Click(ui::kIdOk);
        });
        d.Click(E::kFlags);
        EXPECT_EQ(d.Text(E::kAttributes), std::to_string(0x0200));
        EXPECT_EQ(d.Text(E::kStatus), std::to_string(0x40000 | 0x0008 | 0x0001));
    });
}

TEST_F(HeaderEditorWindowTest, APositionOutsideTheTextFileIsNamedInHexadecimal)
{
    const std::size_t size = Read("00000002.mes").size();
    Show([&](ui::Dialog& d) {
        ui::testing::ExpectDialog(basetool::ToolInputQuery::kDialogKey, [](ui::Dialog& q) {
            q.SetText(basetool::ToolInputQuery::kValue, "0x7FFFFF");
            q.Click(ui::kIdOk);
        });
        ui::testing::ClearBoxLog();
        d.Click(E::kGoToOffset);
        EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"HdrBeyond"});
        ASSERT_FALSE(ui::testing::BoxLog().empty());
        EXPECT_NE(ui::testing::BoxLog()[0].text.find(basetool::IntToHexStr(static_cast<std::uint32_t>(size), 8)),
                  std::string::npos);
        ui::testing::ExpectDialog(basetool::ToolInputQuery::kDialogKey, [](ui::Dialog& q) {
            q.SetText(basetool::ToolInputQuery::kValue, "100");
            q.Click(ui::kIdOk);
        });
        d.SelectItem(E::kList, 2);
        d.Click(E::kGoToOffset);
        EXPECT_EQ(ui::ListView(d, E::kList).Focused(), 0);
    });
}

TEST_F(HeaderEditorWindowTest, FindColoursItsHitsAndAHitInTheSecondToLastRowEndsThatSearch)
{
    Show([&](ui::Dialog& d) {
        auto& editor = static_cast<HeaderEditor&>(d);
        d.Click(E::kFind);
        ui::FindDialog* find = editor.FindWindow();
        ASSERT_NE(find, nullptr);
        EXPECT_TRUE(find->IsWindowVisible());
        EXPECT_FALSE(find->IsVisible(ui::FindDialog::kWholeWord));
        EXPECT_TRUE(find->IsVisible(ui::FindDialog::kMatchCase));
        find->TypeText(ui::FindDialog::kWhat, "test 1");
        ui::testing::ClearBoxLog();
        find->Click(ui::kIdOk);
        EXPECT_EQ(ui::ListView(d, E::kList).Focused(), 1);
        EXPECT_EQ(d.Text(E::kPanel0), ToolText("Найдено в тексте"));
        const auto spans = ui::RichText(d, E::kText).Spans();
        ASSERT_FALSE(spans.empty());
        const ui::TextSpan& hit = spans.back();
        EXPECT_EQ(d.Text(E::kText).substr(static_cast<std::size_t>(hit.start), 6), "TEST 1");
        EXPECT_EQ(hit.color, ui::Rgb(255, 0, 255));
        EXPECT_TRUE(hit.bold);
        EXPECT_TRUE(tooltest::ShownBoxes().empty());
        // The next search goes on over the last row alone, finds nothing and starts again at row 0.
        find->Click(ui::kIdOk);
        EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"HdrNotFound"});
        find->Click(ui::FindDialog::kMatchCase);  // with case the lower-case text is nowhere
        find->Click(ui::kIdOk);
        EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"HdrNotFound", "HdrNotFound"}));
        find->TypeText(ui::FindDialog::kWhat, "TEST 2");
        find->Click(ui::kIdOk);
        EXPECT_EQ(ui::ListView(d, E::kList).Focused(), 2);
        find->Click(ui::kIdCancel);
        EXPECT_FALSE(find->IsWindowVisible());
    });
}

TEST_F(HeaderEditorWindowTest, TheAttributeSwitchFontsAndBackgroundOfTheTextView)
{
    ASSERT_EQ(m_program.Settings().fonts[basetool::kHeaderWinFont], basetool::ToolFont{});
    Show([&](ui::Dialog& d) {
        auto& editor = static_cast<HeaderEditor&>(d);
        EXPECT_TRUE(editor.AttributesShown());
        EXPECT_TRUE(d.MenuBar()->IsChecked(E::kAttributeSwitch));
        d.Click(E::kAttributeSwitch);
        EXPECT_FALSE(editor.AttributesShown());
        EXPECT_FALSE(d.MenuBar()->IsChecked(E::kAttributeSwitch));
        ui::testing::QueueColorAnswer(ui::Rgb(0, 0, 128));
        d.Click(E::kBackground);
        EXPECT_EQ(ui::RichText(d, E::kText).Background(), ui::Rgb(0, 0, 128));
        ui::FontSpec chosen;
        chosen.face = "DejaVu Sans Mono";
        chosen.height = -16;
        ui::testing::QueueFontAnswer(chosen);
        d.Click(E::kCodePage);  // the DOS view: its font is the one chosen
        d.Click(E::kTextFont);
    });
    EXPECT_EQ(m_program.Settings().windows["form2"]["memo1_color"], static_cast<int>(ui::Rgb(0, 0, 128)));
    EXPECT_EQ(m_program.Settings().fonts[basetool::kHeaderDosFont].name, "DejaVu Sans Mono");
    EXPECT_EQ(m_program.Settings().fonts[basetool::kHeaderWinFont], basetool::ToolFont{});
}

}  // namespace

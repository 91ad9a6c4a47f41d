#include "basetool/mail_view.h"

#include "basetool/tool_code_pages.h"
#include "basetool/tool_text.h"
#include "core/util/byte_fields.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"
#include "platform/ui/painter.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/rtf_writer.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace basetool {
namespace ui = platform::ui;
namespace pw = platform::win;

namespace {

int WindowsCodePage(pw::CodePage cp)
{
    switch (cp) {
    case pw::CodePage::Cp437: return 437;
    case pw::CodePage::Cp866: return 866;
    case pw::CodePage::Cp1251: return 1251;
    case pw::CodePage::Cp1252: return 1252;
    }
    return 1251;
}

std::string UpperOem(std::string_view text)
{
    return pw::UpperCase(text, pw::CurrentCodePages().oem);
}

}  // namespace

RenderedText RenderMail(std::string_view stored, const MailViewOptions& options, const LineStyles& styles)
{
    // The stored text ends in its NUL.
    while (!stored.empty() && stored.back() == '\0')
        stored.remove_suffix(1);
    RenderedText shown{ViewLines(stored), {}};
    if (options.converted)
        shown.text = OemToAnsi(shown.text);
    if (options.attributes) {
        RenderMarkup(shown);
        RenderMessage(shown, options.show_kludges, styles);
    }
    for (char& c : shown.text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 1)
            c = '@';
        else if (b < 32 && c != '\t' && c != '\r' && c != '\n')
            c = ' ';
    }
    return shown;
}

void ShowMailText(ui::Dialog& dialog, int id, const RenderedText& shown, ui::FontSpec font, bool converted)
{
    // The DOS view shows the stored bytes: its font has the OEM character set whatever the setting says.
    font.charset = converted ? (font.charset == ui::kOemCharset ? 1 : font.charset) : ui::kOemCharset;
    dialog.SetFont(id, font);
    ui::RichText(dialog, id).SetContent(shown.text, shown.spans);
}

bool MarkMailHits(ui::Dialog& dialog, int id, const std::string& key, bool match_case, bool converted)
{
    ui::RichText view(dialog, id);
    const std::vector<ui::TextSpan> hits =
        FindHitSpans(view.Text(), key, match_case, converted ? pw::UpperAnsi : UpperOem);
    view.AddSpans(hits);
    return !hits.empty();
}

bool SaveMailAsRtf(ui::Dialog& dialog, int id, const ui::FontSpec& font, bool converted, const std::string& path)
{
    ui::RichText view(dialog, id);
    ui::RtfBase base;
    base.font = font;
    base.ansi_code_page = WindowsCodePage(pw::CurrentCodePages().ansi);
    const std::string text = converted ? view.Text() : OemToAnsi(view.Text());
    const std::string rtf = ui::RtfDocument(text, view.Spans(), base);
    return pw::WriteFileAtomically(path, rtf, false) == pw::FileError::None;
}

namespace {

std::unique_ptr<ui::FindDialog> MakeMailFindDialog(std::function<void(const ui::FindRequest&)> on_find,
                                                   std::function<void()> on_close)
{
    ui::FindTexts t;
    t.caption = ToolText("Найти");
    t.what = ToolText("&Что:");
    t.whole_word = ToolText("Только &слово целиком");
    t.match_case = ToolText("С учетом &регистра");
    t.direction = ToolText("Направление");
    t.up = ToolText("&Вверх");
    t.down = ToolText("Вн&из");
    t.find_next = ToolText("&Найти далее");
    t.cancel = ToolText("Отмена");
    ui::FindOptions options;
    options.offer_whole_word = false;
    options.offer_direction = false;
    return std::make_unique<ui::FindDialog>(options, std::move(on_find), std::move(on_close), std::move(t));
}

}  // namespace

void OpenMailFind(ui::Dialog& owner, int text_id, std::unique_ptr<ui::FindDialog>& dialog, int& find_from,
                  std::function<void(const ui::FindRequest&)> on_find)
{
    find_from = 0;
    if (!dialog) {
        dialog = MakeMailFindDialog(std::move(on_find), [&owner, text_id, &find_from] {
            find_from = 0;
            ui::RichText(owner, text_id).SetKeepSelection(true);
        });
    }
    dialog->Open(&owner);
}

bool ChooseViewBackground(ui::Dialog& owner, int text_id, int& setting)
{
    ui::RichText view(owner, text_id);
    ui::Color color = view.Background();
    if (!ui::ChooseColorDialog(color, &owner))
        return false;
    view.SetBackground(color);
    setting = static_cast<int>(color);
    return true;
}

std::string FourPartAddress(std::span<const std::uint8_t> record, std::size_t at)
{
    namespace le = core::le;
    return std::to_string(le::GetU16(record, at)) + ":" + std::to_string(le::GetU16(record, at + 2)) + "/" +
           std::to_string(le::GetU16(record, at + 4)) + "." + std::to_string(le::GetU16(record, at + 6));
}

void DrawToggle(ui::Painter& p, const ui::DrawItemInfo& info, bool on, const char* letter)
{
    p.FillRect(info.rect, ui::kButtonFace);
    if (on)
        p.Edge(info.rect, true, false);
    p.SetFont(ui::FontSpec{});
    p.SetTextColor(on ? ui::Rgb(255, 0, 0) : ui::kWindowText);
    p.SetTextBackground(std::nullopt);
    const ui::Size size = p.TextExtent(letter);
    p.Text(info.rect.left + (info.rect.Width() - size.width) / 2,
           info.rect.top + (info.rect.Height() - size.height) / 2, letter);
}

bool SelectListRow(ui::Dialog& dialog, int id, int row)
{
    ui::ListView list(dialog, id);
    if (row < 0 || row >= list.Count())
        return false;
    list.SetSelected(-1, false);
    list.SetSelected(row, true);
    list.SetFocused(row);
    list.EnsureVisible(row);
    return true;
}

}  // namespace basetool

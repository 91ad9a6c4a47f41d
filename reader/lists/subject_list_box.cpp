#include "reader/lists/subject_list_box.h"

#include "core/config/tab_fields.h"
#include "core/mail/reader_state.h"
#include "core/settings/settings_loaders.h"
#include "core/ui_helpers/font_helpers.h"
#include "platform/ui/list_box.h"
#include "platform/ui/painter.h"
#include "platform/win/code_page.h"
#include "reader/lists/subject_rules.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr int kIndentPerLevel = 12;
constexpr int kSenderX = 10;
constexpr ui::Color kSelectionRed = 0x0000FF;
constexpr std::size_t kImportantSubjectLimit = 290;

std::string Field(std::string_view line, int n)
{
    std::string out;
    (void)core::GetField(line, n, out);
    return out;
}

void DrawClipped(ui::Painter& painter, std::string text, int x, int y, int width)
{
    core::FitTextToWidth(text, width, painter);
    if (!text.empty())
        painter.Text(x, y, text);
}

// The subject holds "IMPORTANT MAIL", is no reply, and comes from one of the known senders.
bool IsImportant(const std::string& sender, const std::string& subject, std::span<const char* const> senders)
{
    if (subject.find("IMPORTANT MAIL") == std::string::npos || subject.size() >= kImportantSubjectLimit)
        return false;
    if (platform::win::UpperAnsi(std::string_view(subject).substr(0, 3)) == "RE:")
        return false;
    for (const char* name : senders) {
        if (sender.compare(0, std::char_traits<char>::length(name), name) == 0)
            return true;
    }
    return false;
}

}  // namespace

std::span<const char* const> ImportantSenders()
{
    return {};
}

void DrawSubjectLine(ui::Painter& painter, const ui::DrawItemInfo& item, const SubjectDrawContext& c)
{
    const ui::Rect& r = item.rect;
    const int h = r.Height();
    const std::optional<ui::Color> rule = c.rules ? SubjectRuleColor(*c.rules, c.line) : std::nullopt;
    painter.SetFont(c.font);
    painter.SetTextColor(rule.value_or(c.subj_color));
    painter.SetTextBackground(std::nullopt);

    std::string sender = Field(c.line, 1);
    int indent = 0;
    std::size_t marks = 0;
    while (marks < sender.size() && sender[marks] == '#')
        ++marks;
    sender.erase(0, marks);
    indent = static_cast<int>(marks) * kIndentPerLevel;
    DrawClipped(painter, sender, r.left + indent + kSenderX, r.top, ColumnEnd(c.columns, 0) - indent - 3);
    const struct
    {
        int field;
        int x;
    } columns[] = {{2, c.columns.recipient}, {3, c.columns.subject}, {4, c.columns.size}};
    for (const auto& col : columns)
        DrawClipped(painter, Field(c.line, col.field), r.left + col.x, r.top, ColumnEnd(c.columns, col.x) - col.x - 6);

    if (indent > 0) {
        const int x = r.left + indent;
        const int mid = r.top + h / 2;
        painter.SetPen(c.nest_color, 1);
        painter.Line({x + 1, mid}, {x + 7, mid});
        painter.Line({x + 1, mid}, {x + 1, r.top});
        painter.Line({x + 1, r.top}, {x + 3, mid - 1});
        painter.Line({x + 1, r.top}, {x - 1, mid - 1});
    } else if (c.structured) {
        painter.SetPen(c.nest_color, 1);
        painter.Line({r.left + 3, r.top + h / 2}, {r.left + 4, r.top + h / 2});
    }

    if (IsImportant(sender, Field(c.line, 3), c.important_senders))
        painter.InvertRect(r);

    const ui::Rect bar{r.left + 1, r.top + 2, r.left + 8, r.bottom - 2};
    if (item.selected) {
        painter.FillRect(bar, kSelectionRed);
    } else {
        painter.FillRect(bar, c.subj_background);
        if (c.structured && indent == 0) {
            painter.SetPen(c.nest_color, 2);
            painter.Line({r.left + 3, r.top + h / 2}, {r.left + 4, r.top + h / 2});
        }
    }
}

void DrawStatusLetter(ui::Painter& painter, const ui::DrawItemInfo& item, std::uint8_t state, const ui::FontSpec& font,
                      ui::Color color)
{
    if (state == 0)
        return;
    painter.SetFont(font);
    painter.SetTextColor(color);
    painter.SetTextBackground(std::nullopt);
    const char letter = static_cast<char>(state & 0x7F);
    painter.Text(item.rect.left, item.rect.top, std::string_view(&letter, 1));
    if (state & core::SubjectRowStates::kMarkBit)
        painter.InvertRect(item.rect);
}

void CSubjectListBox::Attach(ui::Dialog& dialog, int control_id, LineSource lines, std::function<bool()> structured)
{
    m_dialog = &dialog;
    m_id = control_id;
    m_lines = std::move(lines);
    m_structured = std::move(structured);
    dialog.SetDrawItem(control_id, [this](ui::Painter& p, const ui::DrawItemInfo& item) { DrawItem(p, item); });
    ui::ListBox(dialog, control_id).SetItemHeight(m_item_height);
}

void CSubjectListBox::SetItemHeight(int pixels)
{
    m_item_height = pixels;
    if (m_dialog)
        ui::ListBox(*m_dialog, m_id).SetItemHeight(pixels);
}

void CSubjectListBox::DrawItem(ui::Painter& painter, const ui::DrawItemInfo& item) const
{
    const core::ColorSettings colors = core::CurrentColorSettings();
    if (m_mode == Mode::StatusLetters) {
        DrawStatusLetter(painter, item, core::SubjectRows().Get(item.index), m_font, colors.subj_color);
        return;
    }
    SubjectDrawContext c;
    c.line = m_lines ? m_lines(item.index) : std::string_view();
    c.structured = m_structured && m_structured();
    c.font = m_font;
    c.subj_color = colors.subj_color;
    c.subj_background = colors.subj_bgr_color;
    c.nest_color = colors.nest_color;
    c.columns = CurrentSubjectColumns();
    c.rules = &SubjectRules();
    c.important_senders = ImportantSenders();
    DrawSubjectLine(painter, item, c);
}

}  // namespace reader

#include "reader/editor/editor_control.h"

#include "core/config/config_list.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit_control.h"

namespace reader {
namespace {

constexpr char kCtrlY = 25;
constexpr char kEnter = '\r';

}  // namespace

CEditorControl::CEditorControl(platform::ui::Dialog& dialog, int id, const core::CConfigList& replacements)
    : m_dialog(dialog), m_id(id), m_replacements(replacements)
{
}

std::string CEditorControl::Text() const
{
    return m_dialog.Text(m_id);
}

void CEditorControl::GetSel(std::size_t& start, std::size_t& end) const
{
    int s = 0, e = 0;
    platform::ui::Edit(m_dialog, m_id).GetSel(s, e);
    start = static_cast<std::size_t>(std::max(0, std::min(s, e)));
    end = static_cast<std::size_t>(std::max(0, std::max(s, e)));
}

void CEditorControl::SetSel(std::size_t start, std::size_t end)
{
    platform::ui::Edit(m_dialog, m_id).SetSel(static_cast<int>(start), static_cast<int>(end));
}

void CEditorControl::ReplaceSel(std::string_view text)
{
    platform::ui::Edit(m_dialog, m_id).ReplaceSel(text);
}

void CEditorControl::SetCaptionSetter(CaptionSetter setter, std::string normal_caption)
{
    m_caption = std::move(setter);
    m_normal_caption = std::move(normal_caption);
    m_hint_shown = false;
}

bool CEditorControl::OnChar(char c)
{
    m_modified = true;
    if (c == kCtrlY) {
        std::size_t start = 0, end = 0;
        GetSel(start, end);
        const std::string text = Text();
        LineAround(text, start, start, end);
        SetSel(start, end);
        ReplaceSel("");
        return true;
    }
    if (c == kEnter && core::ProfileGetInt(core::ProfileSection::Editor, "RepeatQuote", 1) != 0 && RepeatQuote())
        return true;
    m_tail.Push(c);
    if (Replace())
        return true;
    ShowHint();
    return false;
}

bool CEditorControl::RepeatQuote()
{
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    const std::string text = Text();
    std::size_t line_start = 0, line_end = 0;
    LineAround(text, start, line_start, line_end);
    std::string line = text.substr(line_start, line_end - line_start);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    const int k = QuotePrefixToRepeat(line, start - line_start);
    if (k < 0)
        return false;
    ReplaceSel("\r\n" + line.substr(0, static_cast<std::size_t>(k)) + " ");
    return true;
}

bool CEditorControl::Replace()
{
    Replacement r;
    if (!MatchReplacement(m_replacements, m_tail.View(), r))
        return false;
    m_tail.DropEnd(r.short_length);
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    const std::size_t typed = r.short_length - 1;  // the characters of the short form already in the text
    SetSel(start >= typed ? start - typed : 0, end);
    ReplaceSel(r.long_form);
    return true;
}

void CEditorControl::ShowHint()
{
    if (!m_caption)
        return;
    if (const char* hint = MatchTypingHint(m_tail.View())) {
        m_caption(hint);
        m_hint_shown = true;
    } else if (m_hint_shown) {
        m_caption(m_normal_caption);
        m_hint_shown = false;
    }
}

void CEditorControl::MarkWord(char c)
{
    std::size_t start = 0, end = 0;
    GetSel(start, end);
    std::string text = Text();
    const std::size_t caret = reader::MarkWord(text, start, end, c);
    m_dialog.SetText(m_id, text);
    SetSel(caret, caret);
}

}  // namespace reader

#include "reader/search/editable_text.h"

#include <vector>

#include "core/text/pattern_search.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit_control.h"

namespace reader {

std::string EditControlText::WholeText() const
{
    return m_dialog.Text(m_id);
}

void EditControlText::Select(std::size_t start, std::size_t end)
{
    platform::ui::Edit(m_dialog, m_id).SetSel(static_cast<int>(start), static_cast<int>(end));
}

void EditControlText::ReplaceSelection(std::string_view text)
{
    platform::ui::Edit(m_dialog, m_id).ReplaceSel(text);
}

int ReplaceInText(EditableText& text, std::string_view search, std::string_view replacement, bool ignore_case,
                  bool user_convert)
{
    int count = 0;
    std::size_t from = 0;
    std::vector<int> offsets;
    while (count < kMaxReplacements) {
        const std::string whole = text.WholeText();
        if (from > whole.size())
            break;
        if (core::FindPattern(std::string_view(whole).substr(from), !ignore_case, search, offsets, 1, user_convert,
                              true) == 0)
            break;
        const std::size_t at = from + static_cast<std::size_t>(offsets.front());
        text.Select(at, std::min(whole.size(), at + search.size()));
        text.ReplaceSelection(replacement);
        from = at + replacement.size();
        ++count;
    }
    return count;
}

}  // namespace reader

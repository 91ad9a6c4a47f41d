#pragma once
// CEditorControl: the editor's mail text box (an edit control of its dialog) with what typing into it does:
// Ctrl+Y deletes the caret's line, Enter inside a quoted line repeats the quote prefix, the typing replacements
// expand their short forms, and typed words show their hints in the dialog's caption. Its public side is the
// small editable-text interface that other windows working on the text (search and replace) use.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "reader/editor/editor_rules.h"
#include "reader/search/editable_text.h"

namespace platform::ui {
class Dialog;
}
namespace core {
class CConfigList;
}

namespace reader {

class CEditorControl final : public EditableText
{
public:
    // The dialog's caption while a typing hint shows, and back.
    using CaptionSetter = std::function<void(const std::string&)>;

    // replacements: the run's typing replacements ("short\tlong"), read at each character.
    CEditorControl(platform::ui::Dialog& dialog, int id, const core::CConfigList& replacements);

    std::string Text() const;
    // Selection as character offsets; start == end is the caret.
    void GetSel(std::size_t& start, std::size_t& end) const;
    void SetSel(std::size_t start, std::size_t end);
    // Replaces the selection; the caret goes behind the new text.
    void ReplaceSel(std::string_view text);

    // The editable text that search and replace works on.
    std::string WholeText() const override { return Text(); }
    void Select(std::size_t start, std::size_t end) override { SetSel(start, end); }
    void ReplaceSelection(std::string_view text) override { ReplaceSel(text); }

    // A character typed into the box (Enter as '\r', Ctrl+Y as 25): true when it was handled here and must not
    // reach the box. Every character sets the modified flag.
    bool OnChar(char c);
    // Ctrl+3, Ctrl+8, Ctrl+- and Ctrl+/: the word around the selection enclosed in c.
    void MarkWord(char c);

    bool Modified() const { return m_modified; }
    void SetModified(bool on) { m_modified = on; }
    void SetCaptionSetter(CaptionSetter setter, std::string normal_caption);

private:
    bool RepeatQuote();
    bool Replace();
    void ShowHint();

    platform::ui::Dialog& m_dialog;
    int m_id;
    const core::CConfigList& m_replacements;
    TypedTail m_tail;
    bool m_modified = false;
    CaptionSetter m_caption;
    std::string m_normal_caption;
    bool m_hint_shown = false;
};

}  // namespace reader

#pragma once
// The small interface of an editable text that the search and replace works on in place: the whole text, a
// selection, and the selection replaced. The message editor's text control implements it; EditControlText serves
// any edit control of a dialog.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::ui {
class Dialog;
}

namespace reader {

class EditableText
{
public:
    virtual ~EditableText() = default;
    // The whole text as the control holds it (ANSI).
    virtual std::string WholeText() const = 0;
    // Selects the characters [start, end).
    virtual void Select(std::size_t start, std::size_t end) = 0;
    // Replaces the selection by the text.
    virtual void ReplaceSelection(std::string_view text) = 0;
};

// An edit control of a dialog as an editable text.
class EditControlText final : public EditableText
{
public:
    EditControlText(platform::ui::Dialog& dialog, int id) : m_dialog(dialog), m_id(id) {}
    std::string WholeText() const override;
    void Select(std::size_t start, std::size_t end) override;
    void ReplaceSelection(std::string_view text) override;

private:
    platform::ui::Dialog& m_dialog;
    int m_id;
};

inline constexpr int kMaxReplacements = 501;

// Replaces the occurrences of the pattern ('?' any character; the typing replacements applied to it with
// user_convert) one after the other, each search going on behind the text the last one inserted, so inserted
// text is never matched again; at most 501. The count made.
int ReplaceInText(EditableText& text, std::string_view search, std::string_view replacement, bool ignore_case,
                  bool user_convert);

}  // namespace reader

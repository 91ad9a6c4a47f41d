#pragma once
// An edit control of a dialog, by id: limit, selection, replacing the selection, the caret, read-only and
// the line operations of multi-line edits (lines are separated by CR LF).

#include <string>
#include <string_view>

namespace platform::ui {

class Dialog;

class Edit
{
public:
    Edit(Dialog& dialog, int id) : m_dialog(dialog), m_id(id) {}

    void LimitText(int characters);  // 0: no limit
    int Limit() const;
    void SetSel(int start, int end);  // -1 as end: to the end of the text
    void GetSel(int& start, int& end) const;
    // Replaces the selection (or inserts at the caret) and puts the caret after the new text.
    void ReplaceSel(std::string_view text);
    void SetReadOnly(bool on);
    bool ReadOnly() const;
    bool Modified() const;
    void SetModified(bool on);
    int LineCount() const;
    int LineFromChar(int offset) const;  // -1: the caret's line
    int LineIndex(int line) const;       // offset of the line's first character, -1 beyond the text
    std::string Line(int line) const;
    int FirstVisibleLine() const;
    void LineScroll(int lines);
    void ScrollCaret();

private:
    Dialog& m_dialog;
    int m_id;
};

}  // namespace platform::ui

#pragma once
// The subject list of the main window with its status-letter side list: the lines of the shown area, the line
// that is selected and the one on top, the two remembered mail positions (slots 0 and 1) that a fill finds again,
// and the passes over the area that change every line's letter or mark.

#include <array>
#include <vector>

#include "core/msgbase/mail_header.h"
#include "platform/ui/font_spec.h"
#include "reader/lists/subject_list_box.h"
#include "reader/reading/subject_list_model.h"

namespace platform::ui {
class Dialog;
}

namespace reader {

class SubjectList
{
public:
    explicit SubjectList(platform::ui::Dialog& window) : m_window(window) {}
    SubjectList(const SubjectList&) = delete;
    SubjectList& operator=(const SubjectList&) = delete;

    // Binds the drawing of both lists to the lines.
    void Attach();
    // The subject font; every item of both lists is as high as its "W".
    void SetFont(const platform::ui::FontSpec& font);
    // The item height of both lists (`SubjLineDist`).
    void SetItemHeight(int pixels);
    int ItemHeight() const { return m_subjects.ItemHeight(); }

    const SubjectListModel& Model() const { return m_model; }
    int Count() const { return m_model.Count(); }
    int HeaderNumber(int row) const { return m_model.HeaderNumber(row); }

    // Both lists empty.
    void Clear();
    // The lines of the area's headers, with the lines of the remembered mails looked for (the depth marks of
    // the structured form are limited to what the recipient column holds in the subject font).
    void Fill(std::vector<core::MailHeader> headers, FillOptions options);

    int CurrentRow() const;
    std::vector<int> SelectedRows() const;
    int TopRow() const;
    void SetTopRow(int row);
    // The rows that the list shows at once (at least 1).
    int VisibleRows() const;
    // Makes the row the only selected one and scrolls it into view; false for a row outside the list.
    bool SelectRow(int row);
    // The row delta lines from the selected one (clamped to the list; from the first line without a
    // selection) selected; false when that is the selected row already.
    bool MoveSelection(int delta);
    // After a fill: the first unread line when first_unread (the last line when all are read, line 0 when the
    // position is past the end), else the last read line (line 0 when none); the line before it on top.
    // False for an empty list.
    bool SelectFirstRow(bool first_unread);
    // The side list's top line follows the subject list's; it keeps no selection.
    void AlignSideList();
    void RedrawSideList();

    // Remembers the selected mail in the slot by its header number; with deleted mails hidden and the selected
    // mail deleted, the nearest one after it that is not, else before it. The slot is empty without one.
    void SavePosition(int slot);
    // Selects the mail of the slot again after a fill (the first line when it is gone) and empties the slot;
    // false when the slot was empty or the list is.
    bool RestorePosition(int slot);

    // The read flag set on every unread header of the area (a failed write ends the pass with
    // "DBSETHDRBYINDEX"), the lines' letters 'x', the area's read count its total.
    void MarkAreaRead(int area);
    // Flag 0x800 cleared on every header of the area that has it, and every line's mark bit.
    void RemoveUserMarks(int area);

private:
    platform::ui::Dialog& m_window;
    CSubjectListBox m_subjects{CSubjectListBox::Mode::Subjects};
    CSubjectListBox m_side{CSubjectListBox::Mode::StatusLetters};
    platform::ui::FontSpec m_font;
    SubjectListModel m_model;
    std::array<int, 2> m_slot_header{-1, -1};
    std::array<int, 2> m_slot_top{-1, -1};
};

}  // namespace reader

#include "reader/mainwnd/subject_list.h"

#include <algorithm>
#include <unordered_map>

#include "core/catalog/show_message.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/text_metrics.h"
#include "reader/lists/subject_columns.h"
#include "reader/mainwnd/reader_layout.h"

namespace reader {

namespace ui = platform::ui;

void SubjectList::Attach()
{
    m_subjects.Attach(
        m_window, ctl::kSubjectList, [this](int row) -> std::string_view { return m_model.Line(row); },
        [] { return core::CurrentEditorSettings().struct_display != 0; });
    m_side.Attach(m_window, ctl::kSideList, nullptr, nullptr);
}

void SubjectList::SetFont(const ui::FontSpec& font)
{
    m_font = font;
    m_subjects.SetFont(font);
    m_side.SetFont(font);
    const int height = ui::MeasureText(font, "W").height;
    m_subjects.SetItemHeight(height);
    m_side.SetItemHeight(height);
}

void SubjectList::SetItemHeight(int pixels)
{
    m_subjects.SetItemHeight(pixels);
    m_side.SetItemHeight(pixels);
}

void SubjectList::Clear()
{
    m_model.Clear();
    ui::ListBox(m_window, ctl::kSubjectList).SetCount(0);
    ui::ListBox(m_window, ctl::kSideList).SetCount(0);
}

void SubjectList::Fill(std::vector<core::MailHeader> headers, FillOptions options)
{
    const int mark_width = std::max(1, ui::MeasureText(m_font, "#").width);
    options.max_depth_marks = std::max(0, CurrentSubjectColumns().recipient / mark_width);
    options.remembered = m_slot_header;
    ui::ListBox subjects(m_window, ctl::kSubjectList);
    // Redrawing that a script switched off stays off after the fill.
    const bool redraw = subjects.Redraw();
    subjects.SetRedraw(false);
    m_model.Fill(std::move(headers), options);
    subjects.SetCount(m_model.Count());
    ui::ListBox(m_window, ctl::kSideList).SetCount(m_model.Count());
    subjects.SetRedraw(redraw);
    m_window.Invalidate(ctl::kSubjectList);
    m_window.Invalidate(ctl::kSideList);
}

int SubjectList::CurrentRow() const
{
    return ui::ListBox(m_window, ctl::kSubjectList).CurSel();
}

std::vector<int> SubjectList::SelectedRows() const
{
    return ui::ListBox(m_window, ctl::kSubjectList).SelectedItems();
}

int SubjectList::TopRow() const
{
    return ui::ListBox(m_window, ctl::kSubjectList).TopIndex();
}

void SubjectList::SetTopRow(int row)
{
    ui::ListBox(m_window, ctl::kSubjectList).SetTopIndex(row);
}

int SubjectList::VisibleRows() const
{
    const int height = m_window.ControlRect(ctl::kSubjectList).Height();
    return std::max(1, height / std::max(1, m_subjects.ItemHeight()));
}

bool SubjectList::SelectRow(int row)
{
    ui::ListBox list(m_window, ctl::kSubjectList);
    if (row < 0 || row >= list.Count())
        return false;
    list.SetSel(-1, false);
    list.SetSel(row, true);
    list.SetCurSel(row);
    const int top = list.TopIndex();
    const int visible = VisibleRows();
    if (row < top)
        list.SetTopIndex(row);
    else if (row >= top + visible)
        list.SetTopIndex(row - visible + 1);
    return true;
}

bool SubjectList::MoveSelection(int delta)
{
    const int lines = m_model.Count();
    if (lines == 0)
        return false;
    const int row = CurrentRow();
    const int target = std::clamp(row < 0 ? 0 : row + delta, 0, lines - 1);
    return target != row && SelectRow(target);
}

bool SubjectList::SelectFirstRow(bool first_unread)
{
    const int lines = m_model.Count();
    if (lines == 0)
        return false;
    int row = 0;
    if (first_unread) {
        row = m_model.FirstUnreadRow() >= 0 ? m_model.FirstUnreadRow() : lines - 1;
        if (row >= lines)
            row = 0;
    } else {
        row = std::max(0, m_model.LastReadRow());
    }
    SelectRow(row);
    SetTopRow(std::max(0, row - 1));
    return true;
}

void SubjectList::AlignSideList()
{
    ui::ListBox side(m_window, ctl::kSideList);
    side.SetTopIndex(TopRow());
    side.SetCurSel(-1);
}

void SubjectList::RedrawSideList()
{
    m_window.Invalidate(ctl::kSideList);
}

void SubjectList::SavePosition(int slot)
{
    const auto s = static_cast<std::size_t>(slot);
    m_slot_header[s] = -1;
    m_slot_top[s] = -1;
    const int row = CurrentRow();
    if (row < 0)
        return;
    int chosen = row;
    if (core::CurrentEditorSettings().hide_deleted) {
        auto deleted = [&](int r) {
            core::MailHeader h;
            return core::DbGetHdrByIndex(core::CurrentArea().area_index, m_model.HeaderNumber(r), h) ==
                       core::AREADB_OK &&
                   (h.status & core::kMailDeleted);
        };
        if (deleted(row)) {
            chosen = -1;
            for (int r = row + 1; r < m_model.Count() && chosen < 0; ++r)
                if (!deleted(r))
                    chosen = r;
            for (int r = row - 1; r >= 0 && chosen < 0; --r)
                if (!deleted(r))
                    chosen = r;
        }
    }
    if (chosen < 0)
        return;
    m_slot_header[s] = m_model.HeaderNumber(chosen);
    m_slot_top[s] = ui::ListBox(m_window, ctl::kSideList).TopIndex();
}

bool SubjectList::RestorePosition(int slot)
{
    const auto s = static_cast<std::size_t>(slot);
    const bool remembered = m_slot_header[s] >= 0;
    const int top = m_slot_top[s];
    m_slot_header[s] = -1;
    m_slot_top[s] = -1;
    if (!remembered || m_model.Count() == 0)
        return false;
    const int row = std::max(0, m_model.RememberedRow(slot));
    SelectRow(row);
    if (top >= 0)
        SetTopRow(std::min(top, row));
    return true;
}

void SubjectList::MarkAreaRead(int area)
{
    std::vector<core::MailHeader> headers;
    if (!core::DbReadAllHeaders(area, headers))
        return;
    std::unordered_map<int, int> rows;
    for (int row = 0; row < m_model.Count(); ++row)
        rows.emplace(m_model.HeaderNumber(row), row);
    for (std::size_t n = 0; n < headers.size(); ++n) {
        core::MailHeader& h = headers[n];
        if (h.status & core::kMailRead)
            continue;
        h.status |= core::kMailRead;
        if (core::DbSetHdrByIndex(area, static_cast<int>(n), h, true) != core::AREADB_OK) {
            core::ShowMessage("DBSETHDRBYINDEX", area);
            break;
        }
        if (const auto it = rows.find(static_cast<int>(n)); it != rows.end())
            core::SubjectRows().SetLetter(it->second, 'x');
    }
    (void)core::DbSetAllRead(area);
    RedrawSideList();
}

void SubjectList::RemoveUserMarks(int area)
{
    std::vector<core::MailHeader> headers;
    if (!core::DbReadAllHeaders(area, headers))
        return;
    for (std::size_t n = 0; n < headers.size(); ++n) {
        core::MailHeader& h = headers[n];
        if (!(h.status & core::kMailUserMark))
            continue;
        h.status &= ~std::uint32_t{core::kMailUserMark};
        if (core::DbSetHdrByIndex(area, static_cast<int>(n), h, true) != core::AREADB_OK) {
            core::ShowMessage("DBSETHDRBYINDEX", area);
            break;
        }
    }
    for (int row = 0; row < m_model.Count(); ++row)
        core::SubjectRows().SetMark(row, false);
    RedrawSideList();
}

}  // namespace reader

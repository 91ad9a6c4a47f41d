// The reader's core in the main window: choosing and opening areas, filling the subject list, showing the
// selected mail with what reading changes in the message base, and the subject list as the mail operations see
// it.
#include "reader/mainwnd/main_reader_dlg.h"

#include <algorithm>
#include <unordered_map>

#include "core/catalog/show_message.h"
#include "core/costs/cost_log.h"
#include "core/mail/mail_display.h"
#include "core/mail/reader_marks.h"
#include "core/mail/uu_collection.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/settings_loaders.h"
#include "core/sound/sound_events.h"
#include "platform/ui/list_box.h"
#include "platform/ui/text_metrics.h"
#include "platform/win/clock.h"
#include "reader/lists/subject_columns.h"
#include "reader/reading/auto_save.h"
#include "reader/reading/mail_view.h"
#include "reader/reading/reader_switches.h"
#include "reader/reading/return_receipt.h"
#include "reader/reading/sender_location.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr int kLockTries = 5;
constexpr int kLockPauseMs = 500;

const int kHeaderFields[] = {ctl::kRecipient, ctl::kSender, ctl::kSubject,     ctl::kDate,
                             ctl::kReceived,  ctl::kOrigin, ctl::kDestination, ctl::kLocation};

bool KeepsItsLetter(std::uint8_t state)
{
    const char letter = static_cast<char>(state & 0x7F);
    return letter == 'P' || letter == 'D' || letter == 'A' || letter == 'F';
}

}  // namespace

// ---- areas ----------------------------------------------------------------------------------------------------

bool CMainReaderDlg::LockArea(int index)
{
    if (index == m_locked_area)
        return true;
    core::AreaDbResult r = core::DbLockArea(index, core::kLockAreaOperation);
    for (int tries = 0; r == core::AREADB_LOCKED && tries < kLockTries; ++tries) {
        m_services.pause(kLockPauseMs);
        r = core::DbLockArea(index, core::kLockAreaOperation);
    }
    if (r == core::AREADB_LOCKED) {
        core::ShowMessage("W_DBCURLOCKED");
        return false;
    }
    // The old area is let go only once the new one is held, so a refused area leaves the shown one locked.
    if (m_locked_area >= 0)
        (void)core::DbLockArea(m_locked_area, core::kUnlockAreaOperation);
    m_locked_area = r == core::AREADB_OK ? index : -1;
    return true;
}

int CMainReaderDlg::SelectArea(int ask, int mode)
{
    const int shown = core::CurrentArea().area_index;
    if (ask == 0) {
        if (!m_services.select_area)
            return 0;
        m_area_selection_open = true;
        const bool chosen = m_services.select_area(mode);
        m_area_selection_open = false;
        if (m_deferral_state == 1)
            m_deferral_state = 2;
        if (!chosen)
            return 0;
    }
    const int index = core::CurrentArea().area_index;
    if (!LockArea(index)) {
        core::CurrentArea().area_index = shown;
        return 0;
    }
    core::AreaRecord record;
    if (core::DbGetAreaByIndex(index, record) != core::AREADB_OK) {
        core::ShowMessage("E_AREANOTFOUND", index);
        return 0;
    }
    core::CurrentArea().area = record;
    return 1;
}

int CMainReaderDlg::OpenArea(int area_index)
{
    if (m_filling)
        return 1;
    struct Busy
    {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(m_filling);

    ui::ListBox subjects(*this, ctl::kSubjectList);
    ui::ListBox side(*this, ctl::kSideList);
    m_model.Clear();
    subjects.SetCount(0);
    side.SetCount(0);
    ClearShownMail();

    core::CurrentAreaState& current = core::CurrentArea();
    core::AreaRecord record;
    if (core::DbGetAreaByIndex(area_index, record) != core::AREADB_OK) {
        (void)core::DbLockArea(area_index, core::kUnlockAreaOperation);
        if (m_locked_area == area_index)
            m_locked_area = -1;
        core::ShowMessage("DBGETAREABYINDEX", area_index);
        return 0;
    }
    current.area_index = area_index;
    current.area = record;
    core::ShowAreaCaption();
    int handle = -1;
    if (core::DbGetAreaHandle(record.tag.Get(), handle, false, nullptr) != core::AREADB_OK) {
        core::ShowMessage("DBGETAREAHANDLE", record.tag.Get());
        return 0;
    }
    current.area_handle = handle;

    std::vector<core::MailHeader> headers;
    if (!core::DbReadAllHeaders(area_index, headers))
        return 0;
    const core::EditorSettings editor = core::CurrentEditorSettings();
    FillOptions options;
    options.structured = editor.struct_display != 0;
    options.last_mails = m_filter.LastMailsLimit();
    options.filter = options.structured ? nullptr : &m_filter;
    options.filter_context.hide_deleted = editor.hide_deleted != 0;
    options.filter_context.now = platform::win::NowSeconds();
    options.filter_context.last_call = core::LastCallTime();
    const int mark_width = std::max(1, ui::MeasureText(m_subject_font, "#").width);
    options.max_depth_marks = std::max(0, CurrentSubjectColumns().recipient / mark_width);
    options.remembered = m_slot_header;
    subjects.SetRedraw(false);
    m_model.Fill(std::move(headers), options);
    subjects.SetCount(m_model.Count());
    side.SetCount(m_model.Count());
    subjects.SetRedraw(true);
    Invalidate(ctl::kSubjectList);
    Invalidate(ctl::kSideList);
    return 1;
}

void CMainReaderDlg::SelectAreaByIndex(int index)
{
    int count = 0;
    core::AreaRecord record;
    if (core::DbGetAreaCount(count) != core::AREADB_OK || index < 0 || index >= count ||
        core::DbGetAreaByIndex(index, record) != core::AREADB_OK) {
        core::ShowMessage("E_AREANOTFOUND", index);
        return;
    }
    const int shown = core::CurrentArea().area_index;
    core::CurrentArea().area_index = index;
    if (!SelectArea(1, 0)) {
        core::CurrentArea().area_index = shown;  // the shown area stays, and stays locked
        return;
    }
    ui::ListBox(*this, ctl::kSideList).SetCount(0);
    OpenArea(index);
    SelectFirstMail();
    FocusMainWindow();
}

void CMainReaderDlg::OpenAreaSelection(int mode)
{
    if (!SelectArea(0, mode))
        return;
    ui::ListBox(*this, ctl::kSideList).SetCount(0);
    OpenArea(core::CurrentArea().area_index);
    SelectFirstMail();
    FocusMainWindow();
}

void CMainReaderDlg::PreviousArea()
{
    int target = -1;
    if (CurrentReaderSwitches().short_area_list) {
        core::FillUserAreaOrder();
        target = core::StepUserAreaOrder(-1);
    } else {
        target = core::CurrentArea().area_index - 1;
    }
    if (target >= 0)
        SelectAreaByIndex(target);
}

void CMainReaderDlg::NextArea()
{
    int target = -1;
    if (CurrentReaderSwitches().short_area_list) {
        core::FillUserAreaOrder();
        target = core::StepUserAreaOrder(1);
    } else {
        int count = 0;
        (void)core::DbGetAreaCount(count);
        target = core::CurrentArea().area_index + 1 < count ? core::CurrentArea().area_index + 1 : -1;
    }
    if (target >= 0)
        SelectAreaByIndex(target);
}

void CMainReaderDlg::UpdateDisplay()
{
    SaveMailPosition(0);
    OpenArea(core::CurrentArea().area_index);
    RestoreMailPosition(0);
    Invalidate();
    FocusMainWindow();
}

// ---- the subject list -----------------------------------------------------------------------------------------

int CMainReaderDlg::VisibleRows(int control_id) const
{
    const int height = ControlRect(control_id).Height();
    const int item = control_id == ctl::kTextList ? m_text_list.ItemHeight() : m_subject_list.ItemHeight();
    return std::max(1, height / std::max(1, item));
}

void CMainReaderDlg::EnsureVisible(int row)
{
    ui::ListBox list(*this, ctl::kSubjectList);
    const int top = list.TopIndex();
    const int visible = VisibleRows(ctl::kSubjectList);
    if (row < top)
        list.SetTopIndex(row);
    else if (row >= top + visible)
        list.SetTopIndex(row - visible + 1);
}

void CMainReaderDlg::SelectRow(int row, bool show)
{
    ui::ListBox list(*this, ctl::kSubjectList);
    if (row < 0 || row >= list.Count())
        return;
    list.SetSel(-1, false);
    list.SetSel(row, true);
    list.SetCurSel(row);
    EnsureVisible(row);
    if (show)
        OnSubjectSelectionChanged();
}

void CMainReaderDlg::SelectFirstMail()
{
    const int lines = m_model.Count();
    if (lines == 0)
        return;
    int row = 0;
    if (core::CurrentEditorSettings().first_non_read) {
        row = m_model.FirstUnreadRow() >= 0 ? m_model.FirstUnreadRow() : lines - 1;
        if (row >= lines)
            row = 0;
    } else {
        row = std::max(0, m_model.LastReadRow());
    }
    SelectRow(row, false);
    ui::ListBox(*this, ctl::kSubjectList).SetTopIndex(std::max(0, row - 1));
    OnSubjectSelectionChanged();
}

void CMainReaderDlg::OnSubjectSelectionChanged()
{
    const core::EditorSettings editor = core::CurrentEditorSettings();
    ui::ListBox subjects(*this, ctl::kSubjectList);
    if (editor.imm_update)
        ShowSelectedMail();
    if (editor.autoscroll) {
        const int row = subjects.CurSel();
        if (row >= 0)
            subjects.SetTopIndex(std::max(0, row - 1));
    }
    ui::ListBox side(*this, ctl::kSideList);
    side.SetTopIndex(subjects.TopIndex());
    side.SetCurSel(-1);
}

void CMainReaderDlg::SaveMailPosition(int slot)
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
    m_slot_top[s] = ui::ListBox(*this, ctl::kSideList).TopIndex();
}

void CMainReaderDlg::RestoreMailPosition(int slot)
{
    const auto s = static_cast<std::size_t>(slot);
    const bool remembered = m_slot_header[s] >= 0;
    const int top = m_slot_top[s];
    m_slot_header[s] = -1;
    m_slot_top[s] = -1;
    if (!remembered || m_model.Count() == 0)
        return;
    const int row = std::max(0, m_model.RememberedRow(slot));
    SelectRow(row, false);
    if (top >= 0)
        ui::ListBox(*this, ctl::kSubjectList).SetTopIndex(std::min(top, row));
    OnSubjectSelectionChanged();
}

std::vector<int> CMainReaderDlg::SelectedRows() const
{
    return ui::ListBox(const_cast<CMainReaderDlg&>(*this), ctl::kSubjectList).SelectedItems();
}

int CMainReaderDlg::CurrentRow() const
{
    return ui::ListBox(const_cast<CMainReaderDlg&>(*this), ctl::kSubjectList).CurSel();
}

int CMainReaderDlg::HeaderNumberOfRow(int row) const
{
    return m_model.HeaderNumber(row);
}

void CMainReaderDlg::RefreshSelection()
{
    ShowSelectedNow();
}

void CMainReaderDlg::SelectRowAndShowMail(int row)
{
    SelectRow(row, false);
    ShowSelectedNow();
}

void CMainReaderDlg::RedrawSideList()
{
    Invalidate(ctl::kSideList);
}

void CMainReaderDlg::FocusMainWindow()
{
    SetFocus(ctl::kSubjectList);
}

void CMainReaderDlg::SetAreaCaption(const std::string& text)
{
    SetText(ctl::kAreaCaption, text);
}

// ---- the shown mail -------------------------------------------------------------------------------------------

void CMainReaderDlg::ClearShownMail()
{
    core::CurrentArea().mail_shown = false;
    for (const int id : kHeaderFields)
        SetText(id, "");
    m_text_lines.RemoveAll();
    ui::ListBox(*this, ctl::kTextList).SetCount(0);
}

void CMainReaderDlg::FillTextList()
{
    ui::ListBox text(*this, ctl::kTextList);
    text.SetCount(m_text_lines.GetCount());
    text.SetTopIndex(0);
    Invalidate(ctl::kTextList);
}

void CMainReaderDlg::ShowHeaderFields(const MailFields& f)
{
    SetText(ctl::kRecipient, f.recipient);
    SetText(ctl::kSender, f.sender);
    SetText(ctl::kSubject, f.subject);
    SetText(ctl::kDate, f.date);
    SetText(ctl::kReceived, f.received);
    SetText(ctl::kOrigin, f.origin);
    SetText(ctl::kDestination, f.destination);
    SetText(ctl::kLocation, f.location);
}

int CMainReaderDlg::ShowSelectedMail()
{
    // 1. Stepping with Ctrl held: the timer shows the mail once the steps pause.
    if (m_key_mods & ui::mod::Ctrl) {
        m_deferral_time = std::max<std::uint64_t>(1, m_services.tick_count());
        return 1;
    }
    // 2. The selected line. Until its mail is read whole, nothing of the mail shown before stays.
    ClearShownMail();
    const int row = CurrentRow();
    if (row < 0)
        return 0;
    const int number = m_model.HeaderNumber(row);
    core::CurrentAreaState& current = core::CurrentArea();
    const int area = current.area_index;
    // 3. Its header.
    core::MailHeader header;
    if (core::DbGetHdrByIndex(area, number, header) != core::AREADB_OK)
        return 0;
    current.header = header;
    current.header_number = number;
    current.mail_shown = true;
    core::ShowAreaCaption();
    // 4. Reading marks it read.
    if (!(header.status & core::kMailRead)) {
        const std::uint32_t was = header.status;
        (void)core::DbAddReadCount(area, 1);
        ++current.area.read_mails;
        header.status |= core::kMailRead;
        const core::AreaDbResult r = core::DbSetHdrByIndex(area, number, header, true);
        if (!(was & (core::kMailDeleted | core::kMailRead | core::kMailExported))) {
            if (r != core::AREADB_OK) {
                current.mail_shown = false;
                core::ShowMessage("DBSETHDRBYINDEX", area);
                return 0;
            }
            if (!KeepsItsLetter(core::SubjectRows().Get(row)))
                core::SubjectRows().SetLetter(row, 'x');
            core::SubjectRows().SetMark(row, (header.status & core::kMailUserMark) != 0);
            RedrawSideList();
        }
        current.header = header;
    }
    // 5. Its text.
    std::vector<char> buffer(kMailTextBufferSize);
    if (core::DbGetMailText(area, header, buffer) != core::AREADB_OK) {
        current.mail_shown = false;
        core::ShowMessage("DBGETMAILTEXT", area);
        return 0;
    }
    const std::string text(buffer.data());
    // 6. A part of a multipart posting being collected.
    core::CollectShownMail(text);
    // 7. The display lines.
    const ReaderSwitches switches = CurrentReaderSwitches();
    BuildDisplayLines(text, switches.view_oem, m_text_lines);
    FillTextList();
    SearchHighlight& search = TextSearchHighlight();
    if (search.on && search.countdown > 0)
        --search.countdown;
    // 8., 9. The header fields and the sender's location.
    MailFields fields = BuildMailFields(header, area == 0);
    if (IsMailToUser(fields.recipient))
        (void)core::PlaySoundEvent("MAIL_TO_ME", 0);
    fields.location = SenderLocation(header, text, switches.nodelist_location);
    ShowHeaderFields(fields);
    // 10. A return receipt asked for.
    if (AsksForReceipt(header, area))
        (void)AnswerReceiptRequest(area, number, current.header);
    return 1;
}

int CMainReaderDlg::AutoSave()
{
    const core::CurrentAreaState& current = core::CurrentArea();
    if (current.area.IsAutoSave() && UserAutoSaveTag().empty()) {
        core::ShowMessage("E_NOASAVEINAGROUP");
        return 0;
    }
    if (!current.mail_shown)
        return 0;
    AutoSaveRequest request;
    request.area_tag = current.area.tag.Get();
    request.header = current.header;
    if (core::DbGetMailText(current.area_index, current.header, request.text) != core::AREADB_OK) {
        core::ShowMessage("DBGETMAILTEXT", current.area_index);
        return 0;
    }
    for (const int row : ui::ListBox(*this, ctl::kTextList).SelectedItems())
        request.marked.push_back(m_text_lines.GetAt(row));
    request.marked_in_oem = CurrentReaderSwitches().view_oem;
    const int saved = AutoSaveMail(request);
    FocusMainWindow();
    return saved;
}

void CMainReaderDlg::MarkCurrentAreaRead()
{
    const int area = core::CurrentArea().area_index;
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

void CMainReaderDlg::RemoveAllUserMarks()
{
    const int area = core::CurrentArea().area_index;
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

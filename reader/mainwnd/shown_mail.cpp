#include "reader/mainwnd/shown_mail.h"

#include <algorithm>

#include "core/catalog/show_message.h"
#include "core/mail/reader_marks.h"
#include "core/mail/reader_state.h"
#include "core/mail/uu_collection.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/sound/sound_events.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/text_metrics.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/reading/auto_save.h"
#include "reader/reading/mail_view.h"
#include "reader/reading/reader_switches.h"
#include "reader/reading/return_receipt.h"
#include "reader/reading/sender_location.h"

namespace reader {

namespace ui = platform::ui;

namespace {

const int kHeaderFields[] = {ctl::kRecipient, ctl::kSender, ctl::kSubject,     ctl::kDate,
                             ctl::kReceived,  ctl::kOrigin, ctl::kDestination, ctl::kLocation};

bool KeepsItsLetter(std::uint8_t state)
{
    const char letter = static_cast<char>(state & 0x7F);
    return letter == 'P' || letter == 'D' || letter == 'A' || letter == 'F';
}

}  // namespace

void ShownMail::Attach()
{
    m_list.Attach(m_window, ctl::kTextList, [this](int row) -> std::string_view {
        return row >= 0 && row < m_lines.GetCount() ? std::string_view(m_lines.Items()[static_cast<std::size_t>(row)])
                                                    : std::string_view();
    });
}

void ShownMail::SetFont(const ui::FontSpec& font)
{
    m_list.SetItemHeight(ui::MeasureText(font, "W").height);
}

void ShownMail::Clear()
{
    core::CurrentArea().mail_shown = false;
    for (const int id : kHeaderFields)
        m_window.SetText(id, "");
    m_lines.RemoveAll();
    ui::ListBox(m_window, ctl::kTextList).SetCount(0);
}

void ShownMail::ShowFields(const MailFields& f)
{
    m_window.SetText(ctl::kRecipient, f.recipient);
    m_window.SetText(ctl::kSender, f.sender);
    m_window.SetText(ctl::kSubject, f.subject);
    m_window.SetText(ctl::kDate, f.date);
    m_window.SetText(ctl::kReceived, f.received);
    m_window.SetText(ctl::kOrigin, f.origin);
    m_window.SetText(ctl::kDestination, f.destination);
    m_window.SetText(ctl::kLocation, f.location);
}

int ShownMail::Show(int row, int number)
{
    Clear();
    if (row < 0)
        return 0;
    core::CurrentAreaState& current = core::CurrentArea();
    const int area = current.area_index;
    // The header.
    core::MailHeader header;
    if (core::DbGetHdrByIndex(area, number, header) != core::AREADB_OK)
        return 0;
    current.header = header;
    current.header_number = number;
    current.mail_shown = true;
    core::ShowAreaCaption();
    // Reading marks it read.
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
            m_window.Invalidate(ctl::kSideList);
        }
        current.header = header;
    }
    // The text.
    std::vector<char> buffer(kMailTextBufferSize);
    if (core::DbGetMailText(area, header, buffer) != core::AREADB_OK) {
        current.mail_shown = false;
        core::ShowMessage("DBGETMAILTEXT", area);
        return 0;
    }
    const std::string text(buffer.data());
    // A part of a multipart posting being collected.
    core::CollectShownMail(text);
    // The display lines.
    const ReaderSwitches switches = CurrentReaderSwitches();
    BuildDisplayLines(text, switches.view_oem, m_lines);
    ui::ListBox list(m_window, ctl::kTextList);
    list.SetCount(m_lines.GetCount());
    list.SetTopIndex(0);
    m_window.Invalidate(ctl::kTextList);
    // The pictures and sounds the mail names for its showing.
    if (PreferenceDialogs().Offers(kMultimediaMailShown))
        (void)PreferenceDialogs().Run(kMultimediaMailShown, {0, {text}});
    SearchHighlight& search = TextSearchHighlight();
    if (search.on && search.countdown > 0)
        --search.countdown;
    // The header fields and the sender's location.
    MailFields fields = BuildMailFields(header, area == 0);
    if (IsMailToUser(fields.recipient))
        (void)core::PlaySoundEvent("MAIL_TO_ME", 0);
    fields.location = SenderLocation(header, text, switches.nodelist_location);
    ShowFields(fields);
    // A return receipt asked for.
    if (AsksForReceipt(header, area))
        (void)AnswerReceiptRequest(area, number, current.header);
    return 1;
}

int ShownMail::AutoSave()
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
    for (const int row : ui::ListBox(m_window, ctl::kTextList).SelectedItems())
        request.marked.push_back(m_lines.GetAt(row));
    request.marked_in_oem = CurrentReaderSwitches().view_oem;
    const int saved = AutoSaveMail(request);
    m_window.SetFocus(ctl::kSubjectList);
    return saved;
}

int ShownMail::VisibleLines() const
{
    const int height = m_window.ControlRect(ctl::kTextList).Height();
    return std::max(1, height / std::max(1, m_list.ItemHeight()));
}

void ShownMail::SetTop(int top)
{
    ui::ListBox text(m_window, ctl::kTextList);
    text.SetTopIndex(std::clamp(top, 0, std::max(0, text.Count() - 1)));
}

void ShownMail::Scroll(int lines)
{
    SetTop(ui::ListBox(m_window, ctl::kTextList).TopIndex() + lines);
}

}  // namespace reader

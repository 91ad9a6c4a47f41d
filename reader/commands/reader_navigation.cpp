#include "reader/commands/reader_navigation.h"

#include <algorithm>
#include <map>

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/dialogs/notices.h"
#include "core/lang/fido_date.h"
#include "core/lang/ui_language.h"
#include "core/mail/mail_templates.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "core/text/text_splitters.h"
#include "core/text/text_trim.h"
#include "mailer/setup/mailer_dialogs.h"
#include "platform/ui/clipboard.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "reader/commands/main_window_port.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/reading/reader_switches.h"

namespace reader {

namespace pw = platform::win;

namespace {

constexpr int kNoticeMs = 400;
constexpr int kLookingNoticeMs = 100;
constexpr std::size_t kOriginLength = 79;
constexpr const char* kOriginsFile = "origins.def";
}  // namespace

// ---- next unread ------------------------------------------------------------------------------------------------

void NextUnread(MainWindowPort& window)
{
    core::SubjectListPort& rows = window.SubjectRowsPort();
    const int area = core::CurrentArea().area_index;
    const int count = window.RowCount();
    int found = -1;
    for (int row = std::max(rows.CurrentRow() + 1, 0); row < count && found < 0; ++row) {
        core::MailHeader header;
        const int n = rows.HeaderNumberOfRow(row);
        if (n >= 0 && core::DbGetHdrByIndex(area, n, header) == core::AREADB_OK && !(header.status & core::kMailRead))
            found = row;
    }
    if (found < 0) {
        if (core::ProfileGetInt(core::ProfileSection::Common, "LastAreaSelection", 1) != 0)
            (void)window.OpenAreaSelection(0);
        return;
    }
    if (!CurrentReaderSwitches().multi_space)
        window.SetSelectedRows({});
    rows.SelectRowAndShowMail(found);
}

// ---- reply navigation -------------------------------------------------------------------------------------------

int FindReplyRow(const std::vector<RowSerials>& rows, int shown, ReplyStep step)
{
    const int count = static_cast<int>(rows.size());
    if (shown < 0 || shown >= count)
        return -1;
    const RowSerials& me = rows[static_cast<std::size_t>(shown)];
    const bool forward = step == ReplyStep::NextReply;
    for (int i = 1; i < count; ++i) {
        const int row = forward ? (shown + i) % count : (shown - i + count) % count;
        const RowSerials& other = rows[static_cast<std::size_t>(row)];
        switch (step) {
        case ReplyStep::NextReply:
            if (me.msgid != 0 && other.reply == me.msgid)
                return row;
            break;
        case ReplyStep::RepliedTo:
            if (me.reply != 0 && other.msgid == me.reply)
                return row;
            break;
        case ReplyStep::PreviousSibling:
            if (me.reply != 0 && other.reply == me.reply)
                return row;
            break;
        }
    }
    return -1;
}

void NavigateReplies(MainWindowPort& window, ReplyStep step)
{
    core::SubjectListPort& port = window.SubjectRowsPort();
    const core::CurrentAreaState& current = core::CurrentArea();
    const int shown = port.CurrentRow();
    if (!current.mail_shown || shown < 0)
        return;
    core::ShowNotice("Looking for mail...", kLookingNoticeMs);
    std::vector<core::MailHeader> headers;
    std::map<int, const core::MailHeader*> by_number;
    if (core::DbReadAllHeaders(current.area_index, headers))
        for (std::size_t i = 0; i < headers.size(); ++i)
            by_number[static_cast<int>(i)] = &headers[i];
    std::vector<RowSerials> rows(static_cast<std::size_t>(window.RowCount()));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto it = by_number.find(port.HeaderNumberOfRow(static_cast<int>(row)));
        if (it != by_number.end())
            rows[row] = {it->second->msgid_serial, it->second->reply_serial};
    }
    rows[static_cast<std::size_t>(shown)] = {current.header.msgid_serial, current.header.reply_serial};
    const int found = FindReplyRow(rows, shown, step);
    if (found < 0) {
        core::ShowNotice("Not found", kNoticeMs);
        return;
    }
    window.SetSelectedRows({});
    port.SelectRowAndShowMail(found);
}

// ---- display switches -------------------------------------------------------------------------------------------

void ToggleStructuredDisplay(MainWindowPort& window)
{
    core::EditorSettings editor = core::CurrentEditorSettings();
    editor.struct_display = editor.struct_display ? 0 : 1;
    core::SetEditorSettings(editor);
    core::ShowNotice(editor.struct_display ? "Structured display ON" : "Structured display OFF", kNoticeMs);
    if (editor.struct_display && window.DisplayFilterOn()) {
        window.SwitchDisplayFilter(false);
        core::ShowNotice("Display filter OFF", kNoticeMs);
    }
    window.UpdateDisplay();
}

void OnFilterButton(MainWindowPort& window, bool pressed)
{
    window.SwitchDisplayFilter(pressed);
    core::ShowNotice(pressed ? "Mail Filter ON" : "Mail Filter OFF", kNoticeMs);
    window.UpdateDisplay();
}

void ToggleOemView(MainWindowPort& window)
{
    ReaderSwitches switches = CurrentReaderSwitches();
    switches.view_oem = !switches.view_oem;
    SetReaderSwitches(switches);
    window.RecreateFonts();
    window.ReshowMail();
}

void ToggleRot13Display(MainWindowPort& window)
{
    window.SetRot13(!window.Rot13Shown());
    window.FocusMainWindow();
    window.ReshowMail();
}

// ---- time between writing and receiving -------------------------------------------------------------------------

namespace {

// A date field holds a day, a month and a year (after a weekday in the SEAdog form); an empty field, as a mail
// without a receive time shows, is no date.
bool HoldsDate(std::string_view text)
{
    std::vector<std::string_view> words = core::WhiteSpaceWords(text);
    if (!words.empty() && !words[0].empty() && !(words[0][0] >= '0' && words[0][0] <= '9'))
        words.erase(words.begin());
    return words.size() >= 3 && words[0][0] >= '0' && words[0][0] <= '9';
}

}  // namespace

std::optional<TimeDelta> TimeBetween(std::string_view written, std::string_view received)
{
    if (!HoldsDate(written) || !HoldsDate(received))
        return std::nullopt;
    const std::int64_t from = core::ParseFtnDate(written, true);
    const std::int64_t to = core::ParseFtnDate(received, true);
    if (from <= 0 || to <= 0 || to < from)
        return std::nullopt;
    const std::int64_t minutes = (to - from) / 60;
    return TimeDelta{static_cast<int>(minutes / 1440), static_cast<int>(minutes / 60 % 24),
                     static_cast<int>(minutes % 60)};
}

void ShowDeliveryTime(MainWindowPort& window)
{
    const ShownFields fields = window.Fields();
    const std::optional<TimeDelta> delta = TimeBetween(fields.date, fields.received);
    if (!delta)
        core::ShowMessage("E_TIMEINVAL");
    else if (delta->days == 0 && delta->hours == 0 && delta->minutes == 0)
        core::ShowMessage("M_EQUALTIME");
    else
        core::ShowMessage("M_MDELTIM", delta->days, delta->hours, delta->minutes);
}

// ---- origin -------------------------------------------------------------------------------------------------------

std::string OriginOfText(std::string_view oem_text)
{
    constexpr std::string_view kMark = "\r * Origin: ";
    const std::size_t at = oem_text.find(kMark);
    if (at == std::string_view::npos)
        return {};
    std::string_view origin = oem_text.substr(at + kMark.size());
    origin = origin.substr(0, std::min(origin.size(), kOriginLength));
    origin = origin.substr(0, origin.find_first_of("(\r"));
    std::string ansi = pw::OemToAnsi(origin);
    core::ReplaceCyrHpRussian(ansi);
    return core::Trimmed(ansi);
}

void SaveOrigin(MainWindowPort&)
{
    const core::CurrentAreaState& current = core::CurrentArea();
    if (!current.mail_shown)
        return;
    std::string text;
    if (core::DbGetMailText(current.area_index, current.header, text) != core::AREADB_OK)
        return;
    const std::string origin = OriginOfText(text);
    if (origin.empty())
        return;
    core::CConfigList list;
    core::LoadOriginTemplates(list);
    if (std::find(list.begin(), list.end(), origin) == list.end()) {
        list.AddTail(origin);
        const std::string origin_file = core::ProfileGetString(core::ProfileSection::Editor, "OriginFile", "");
        (void)list.WriteLines(!origin_file.empty() && pw::IsFile(origin_file) ? origin_file : kOriginsFile);
        core::ReloadOrigins();
    }
    core::ShowNotice("Origin was saved", kNoticeMs);
}

// ---- header fields ------------------------------------------------------------------------------------------------

void CopyHeaderField(MainWindowPort& window, HeaderField field)
{
    const ShownFields f = window.Fields();
    const std::string& text = field == HeaderField::Sender      ? f.sender
                              : field == HeaderField::Recipient ? f.recipient
                                                                : f.subject;
    platform::ui::SetClipboardText(text);
}

std::string ReplyAddressOfText(std::string_view text)
{
    constexpr std::string_view kMark = "\x01REPLY: ";
    const std::size_t at = text.find(kMark);
    if (at == std::string_view::npos)
        return {};
    const std::string_view rest = text.substr(at + kMark.size());
    return std::string(rest.substr(0, rest.find_first_of(" @\r")));
}

void ShowAddressInfo(MainWindowPort& window, bool reply_address)
{
    const core::CurrentAreaState& current = core::CurrentArea();
    std::string address;
    if (!reply_address) {
        address = window.Fields().sender_address;
    } else if (current.area_index <= 1) {
        address = window.Fields().recipient_address;
    } else if (current.mail_shown) {
        std::string text;
        if (core::DbGetMailText(current.area_index, current.header, text) == core::AREADB_OK)
            address = ReplyAddressOfText(text);
    }
    if (address.empty()) {
        core::ShowMessage("M_INFONOTDEF");
        return;
    }
    (void)MailOperationDialogs().Run(kAddressInfo, {0, {address}});
}

// ---- double click in the text -----------------------------------------------------------------------------------

TextLineAction ActionOfTextLine(std::string_view line)
{
    // The line is shown in ANSI, or in OEM.
    const std::string hint = core::AnsiText("_Примечание_");
    if (line.find("_Hinweis_") != std::string_view::npos || line.find("_Hint_") != std::string_view::npos ||
        line.find(hint) != std::string_view::npos || line.find(pw::AnsiToOem(hint)) != std::string_view::npos)
        return TextLineAction::ReceivedFax;
    if (line.find(".FAX") != std::string_view::npos)
        return TextLineAction::FaxPage;
    return TextLineAction::Multimedia;
}

void OnTextLineDoubleClick(MainWindowPort& window, int line)
{
    const std::string text = window.TextLines().GetAt(line);
    switch (ActionOfTextLine(text)) {
    case TextLineAction::ReceivedFax: (void)mailer::MailerDialogs().Run(mailer::kViewReceivedFax, {0, {text}}); break;
    case TextLineAction::FaxPage: (void)mailer::MailerDialogs().Run(mailer::kViewFaxPage, {0, {text}}); break;
    case TextLineAction::Multimedia: (void)PreferenceDialogs().Run(kMultimediaLine, {0, {text}}); break;
    }
}

}  // namespace reader

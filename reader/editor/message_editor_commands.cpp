// The message editor's keys, mouse and commands: marking, quick inserts, text import, the address book, the
// look-up of a recipient, file attaches, the Internet gateway and the size of the text box.
#include <algorithm>

#include "core/address/address_resolution.h"
#include "core/address/node_lookup_service.h"
#include "core/catalog/show_message.h"
#include "core/config/program_lists.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/notices.h"
#include "core/logs/job_log.h"
#include "core/settings/profile_settings.h"
#include "core/text/text_rewrite.h"
#include "core/text/text_trim.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/range_controls.h"
#include "platform/win/code_page.h"
#include "platform/win/find_file.h"
#include "platform/win/text_file.h"
#include "reader/editor/address_book_exchange.h"
#include "reader/editor/choose_import_dlg.h"
#include "reader/editor/message_editor_dlg.h"
#include "reader/editor/message_editor_service.h"
#include "reader/editor/quick_insert.h"
#include "reader/editor/uu_import.h"
#include "reader/lists/mail_text_list_box.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "reader/mailops/url_list_dlg.h"
#include "reader/menus/context_menus.h"
#include "reader/multimedia/multimedia_select_dlg.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/search/search_replace_dlg.h"
#include "reader/uu/uu_encoder.h"

namespace reader {
namespace {

namespace pw = platform::win;
namespace ui = platform::ui;

constexpr std::size_t kQuickInsertRoom = 130072;
constexpr std::size_t kImportLimit = 59000;
constexpr std::size_t kImportLine = 999;
constexpr int kNoFileNoticeMs = 400;
constexpr int kDefaultSavedNoticeMs = 500;
constexpr std::size_t kMaxAttachPath = 71;
constexpr const char* kTextFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*||";
constexpr const char* kAllFilter = "All files (*.*)|*.*||";

// A file attach names its file in the subject, which holds 71 characters.
void ShowPathTooLong()
{
    core::ShowNotice3("The path is too long for a file attach!", "Der Pfad ist zu lang fuer einen File-Attach!",
                      "Слишком длинный путь для файла!", kNoFileNoticeMs);
}

bool CtrlOnly(const ui::KeyEvent& e)
{
    return (e.mods & ui::mod::Ctrl) && !(e.mods & ui::mod::Alt);
}

}  // namespace

void CMessageEditorDlg::RegisterCommands()
{
    using ui::Notify;
    On(kCmdPaste, Notify::Clicked, [this] { m_control->ReplaceSel(ui::ClipboardText()); });
    On(kCmdCopy, Notify::Clicked, [this] {
        std::size_t s = 0, e = 0;
        m_control->GetSel(s, e);
        ui::SetClipboardText(Text(kText).substr(s, e - s));
    });
    On(kCmdCut, Notify::Clicked, [this] {
        std::size_t s = 0, e = 0;
        m_control->GetSel(s, e);
        ui::SetClipboardText(Text(kText).substr(s, e - s));
        m_control->ReplaceSel("");
    });
    On(kCmdPasteTo, Notify::Clicked, [this] { SetText(kTo, ui::ClipboardText()); });
    On(kCmdPasteSubject, Notify::Clicked, [this] { SetText(kSubject, ui::ClipboardText()); });
    On(kCmdPasteAddress, Notify::Clicked, [this] { SetText(kAddress, ui::ClipboardText()); });
    On(kCmdImportText, Notify::Clicked, [this] { ImportText(); });
    On(kCmdImportBinary, Notify::Clicked, [this] { ImportBinary(); });
    On(kCmdMultimedia, Notify::Clicked, [this] { InsertMultimedia(); });
    On(kCmdSearchReplace, Notify::Clicked, [this] {
        CSearchReplaceDlg dialog(*m_control);
        (void)dialog.DoModal();
    });
    On(kCmdRot13, Notify::Clicked, [this] {
        std::size_t s = 0, e = 0;
        m_control->GetSel(s, e);
        if (s == e)
            return;
        m_control->ReplaceSel(Rot13(Text(kText).substr(s, e - s)));
        m_control->SetSel(s, e);
    });
    On(kCmdFindEmail, Notify::Clicked, [this] { FindEmail(); });
    On(kCmdChangeToReceiver, Notify::Clicked, [this] { ChangeToReceiver(); });
    On(kAddressInfo, Notify::Clicked, [this] {
        (void)MailOperationDialogs().Run(reader::kAddressInfo, {0, {Text(kAddress)}});
        SetFocus(kText);
    });
    On(kAttachFile, Notify::Clicked, [this] {
        ui::FileDialogRequest request;
        request.filter = kAllFilter;
        const std::optional<std::string> path = ui::RunFileDialog(request, this);
        if (!path)
            return;
        if (path->size() > kMaxAttachPath) {
            ShowPathTooLong();
            return;
        }
        Show(kFileAttach, true);
        SetCheck(kFileAttach, 1);
        SetText(kSubject, *path);
    });
    for (const int id : ControlIds())
        On(id, Notify::SetFocus, [this, id] {
            if (id == kTo)
                OnToFocus();
            if (id == kText)
                OnTextFocus();
            if (m_left_field != 0 && id != m_left_field) {
                const int left = m_left_field;
                m_left_field = 0;
                ResolveLeft(left, id);
            }
        });
}

bool CMessageEditorDlg::PreTranslateKey(const ui::KeyEvent& event)
{
    if (!event.down)
        return false;
    if (CtrlOnly(event)) {
        switch (event.key) {
        case ui::key::Return: Save(); return true;
        case 'A':
            if (Focus() == kText) {
                m_control->SetSel(0, Text(kText).size());
                return true;
            }
            return false;
        case 'Y':
            if (Focus() == kText) {
                (void)m_control->OnChar(25);
                return true;
            }
            return false;
        case '3': m_control->MarkWord('#'); return true;
        case '8': m_control->MarkWord('*'); return true;
        case '-':
        case ui::key::Subtract: m_control->MarkWord('_'); return true;
        case '/':
        case ui::key::Divide: m_control->MarkWord('/'); return true;
        default: return false;
        }
    }
    if ((event.control_id == kText || (event.control_id == 0 && Focus() == kText)) && OnTextKey(event))
        return true;
    return Dialog::PreTranslateKey(event);  // F1
}

bool CMessageEditorDlg::OnTextKey(const ui::KeyEvent& event)
{
    if (event.mods & (ui::mod::Ctrl | ui::mod::Alt))
        return false;
    if (event.key == ui::key::Return)
        return m_control->OnChar('\r');
    if (event.text >= 0x20 && event.text != 0x7F)  // keys that type a control byte keep their own meaning
        return m_control->OnChar(static_cast<char>(event.text));
    return false;
}

bool CMessageEditorDlg::PreTranslateMouse(const ui::MouseEvent& event)
{
    if (event.button != ui::MouseButton::Right || !event.down)
        return false;
    if (event.control_id == kNoScan) {
        core::ProfileWriteInt(core::ProfileSection::Common, "DefaultFreeze", GetCheck(kNoScan), false);
        core::ShowNotice2("Saved as scan default", "Режим сканирования сохранен", kDefaultSavedNoticeMs);
        return true;
    }
    if (event.control_id == kCharConversion) {
        core::ProfileWriteInt(core::ProfileSection::Common, "CharConversion", GetCheck(kCharConversion), false);
        core::ShowNotice2("Saved as convert default", "Режим преобразования сохранен", kDefaultSavedNoticeMs);
        return true;
    }
    ShowContextMenu(event);
    return true;
}

void CMessageEditorDlg::ShowContextMenu(const ui::MouseEvent& event)
{
    ContextMenu menu = ContextMenu::EditorText;
    if (event.control_id == kTo)
        menu = ContextMenu::EditorRecipient;
    else if (event.control_id == kAddress)
        menu = ContextMenu::EditorAddress;
    else if (event.control_id == kSubject)
        menu = ContextMenu::EditorSubject;
    const auto available = [](int id) { return id != kCmdImportBinary && id != kCmdMultimedia; };
    (void)reader::ShowContextMenu(menu, event.screen, this, available);
}

void CMessageEditorDlg::InsertQuickText(int digit)
{
    const QuickTextSetting setting = ReadQuickTextSetting(digit);
    if (setting.file.empty())
        return;
    const std::size_t used = Text(kText).size();
    std::string text;
    if (!ReadQuickText(setting, used >= kQuickInsertRoom ? 0 : kQuickInsertRoom - used, text))
        return;
    m_control->ReplaceSel(text);
    m_control->SetModified(true);
    SetFocus(kText);
}

void CMessageEditorDlg::ImportBinary()
{
    CUuEncoder encoder(this);
    UuImport import = CollectUuLines(encoder);
    switch (import.result) {
    case kUuEndLine: break;
    case kUuEncodeCancelled: return;
    case kUuTooManySections: core::ShowMessage("M_FILETOOLONG"); return;
    default: core::ShowMessage("E_FILEOPEN"); return;
    }
    ui::SetClipboardText(import.first_part);
    m_uu = std::move(import.pending);
    core::ShowMessage(m_uu.Active() ? "M_DATABIGNIC" : "M_DATANIC");
    SetFocus(kText);
}

void CMessageEditorDlg::ImportText()
{
    ui::FileDialogRequest request;
    request.filter = kTextFilter;
    const std::optional<std::string> path = ui::RunFileDialog(request, this);
    if (!path)
        return;
    pw::TextReader reader;
    if (reader.Open(*path) != pw::FileError::None) {
        core::ShowMessage("E_CANOPIM", path->c_str());
        return;
    }
    std::string text, line;
    bool first = true;
    while (reader.ReadLine(line, kImportLine)) {
        if (text.size() + line.size() + 2 > kImportLimit)
            break;
        if (!first)
            text += "\r\n";
        first = false;
        text += line;
    }
    std::string ansi;
    (void)core::OemToAnsiChecked(text, ansi);
    m_control->ReplaceSel(ansi);
    m_control->SetModified(true);
    SetFocus(kText);
}

void CMessageEditorDlg::InsertMultimedia()
{
    // The element chooser in its inserting mode; a marker of two or more characters replaces the selection.
    if (PreferenceDialogs().Run(kMultimediaElements, {0, {}}) == ui::kIdOk) {
        const std::string marker = MultimediaSelection();
        if (marker.size() >= 2) {
            m_control->ReplaceSel(marker);
            m_control->SetModified(true);
        }
    }
    SetFocus(kText);
}

void CMessageEditorDlg::ChooseImport()
{
    CChooseImportDlg chooser;
    const int way = chooser.DoModal();
    if (way == CChooseImportDlg::kTextImport)
        ImportText();
    else if (way == CChooseImportDlg::kUuencode)
        SendNotify(kCmdImportBinary, ui::Notify::Clicked);
    else if (way == CChooseImportDlg::kMultimedia)
        SendNotify(kCmdMultimedia, ui::Notify::Clicked);
    SetFocus(kText);
}

void CMessageEditorDlg::RunAddressBook()
{
    AddressBookExchange& x = AddressBookResult();
    x = {};
    const int answer = EditorDialogs().Run(reader::kAddressBook, {0, {Text(kTo), Text(kAddress)}});
    if (answer != ui::kIdOk)
        return;
    if (!x.group.empty()) {
        SetText(kTo, "::" + x.group);
        return;
    }
    if (!x.picked)
        return;
    if (x.double_clicked)
        m_header_fixed = m_footer_fixed = m_text_fixed = false;
    SetText(kTo, x.name);
    SetText(kAddress, x.address);
    m_options = ParseEntryOptions(x.options);
    ApplyOptions();
    PickSenderAka();
    if (Text(kTo).size() > 3)
        SetFocus(kSubject);
    RefreshTemplates();
    ApplyOptions();
    if (m_options.has_text) {
        const std::size_t end = Text(kText).size();
        m_control->SetSel(end, end);
    }
}

void CMessageEditorDlg::ApplyEntry(int entry)
{
    if (!m_env.address_book)
        return;
    const std::string line = m_env.address_book->GetAt(entry);
    std::string name, address, comment;
    (void)core::GetField(line, 0, name);
    (void)core::GetField(line, 1, address);
    (void)core::GetField(line, 2, comment);
    SetText(kTo, name);
    SetText(kAddress, address);
    m_options = ParseEntryOptions(comment);
    ApplyOptions();
}

void CMessageEditorDlg::ApplyOptions()
{
    if (m_options.has_subject)
        SetText(kSubject, m_options.subject);
    if (m_options.has_text) {
        SetText(kText, core::UnescapeCrLf(m_options.text));
        m_text_fixed = true;
    }
    if (m_options.has_header) {
        SetText(kHeaderLines, core::UnescapeCrLf(m_options.header));
        m_header_fixed = true;
    }
    if (m_options.has_footer) {
        SetText(kFooter, core::UnescapeCrLf(m_options.footer));
        m_footer_fixed = true;
    }
}

void CMessageEditorDlg::ResolveRecipient(bool from_to_field)
{
    if (m_closing)
        return;
    m_left_field = from_to_field ? kTo : kAddress;
}

void CMessageEditorDlg::ResolveLeft(int left, int arrived)
{
    const bool from_to = left == kTo;
    if (m_closing || arrived == kCancel || arrived == kImport || arrived == kAddressBook ||
        arrived == (from_to ? kAddress : kTo))
        return;
    if (arrived == kText && ((from_to && (!NewMail() || ChangeMode())) || (!from_to && ChangeMode())))
        return;
    for (const int box : {kNoScan, kSendDirect, kPrivate, kReceipt, kKillSent, kFileAttach, kCharConversion})
        if (arrived == box)
            return;
    if (!Text(kTo).empty() && !Text(kAddress).empty())
        return;
    if (!Netmail())
        return;
    const std::string input = Text(kAddress).empty() ? Text(kTo) : Text(kAddress);
    if (input.empty())
        return;
    const int entry = m_env.address_book ? FindAddressBookEntry(*m_env.address_book, input) : -1;
    if (entry >= 0) {
        ApplyEntry(entry);
    } else {
        std::string address, info;
        int error = 0;
        if (core::ResolveAddress(input, address, info, true, false, true, &error, true, false) == 1) {
            SetText(kAddress, address);
            PickSenderAka();
            core::MailHeader::Address a;
            core::NodeInfo node;
            if (ReadMailAddress(address, a) &&
                core::NodeLookup().FindNodeByAddress(a.zone, a.net, a.node, a.point, node) == 1)
                SetText(kTo, pw::OemToAnsi(node.sysop));
        }
    }
    RefreshTemplates();
    if (from_to) {
        if (m_text_fixed) {
            const std::size_t end = Text(kText).size();
            m_control->SetSel(end, end);
        }
        SetFocus(kSubject);
    }
}

void CMessageEditorDlg::OnToFocus()
{
    if (!m_focus_to_text)
        return;
    m_focus_to_text = false;
    SetFocus(kText);
}

void CMessageEditorDlg::OnTextFocus()
{
    if (!NewMail() || ChangeMode() || core::GatewayTemplateList().INT3 != 1)
        return;
    const std::string to = Text(kTo), address = Text(kAddress);
    if (to.find('@') == std::string::npos && address.find('@') == std::string::npos)
        return;
    ApplyGateway(address.find('@') != std::string::npos ? address : to);
}

void CMessageEditorDlg::ApplyGateway(const std::string& email)
{
    std::string to = Text(kTo), address = Text(kAddress), subject = Text(kSubject);
    ui::ComboBox own(*this, kOwnAddress);
    const std::string own_before = own.CurSel() >= 0 ? own.Text(own.CurSel()) : std::string();
    std::string own_address = own_before;
    std::string text;
    if (core::ApplyGatewayTemplates(to, address, subject, own_address, text, email) != 1)
        return;
    SetText(kTo, to);
    SetText(kAddress, address);
    SetText(kSubject, subject);
    if (!text.empty()) {
        SetText(kHeaderLines, text);
        m_header_fixed = true;
    }
    if (own_address != own_before) {
        if (own.FindStringExact(own_address) < 0)
            own.AddString(own_address);
        own.SetCurSel(own.Count() - 1);
    }
}

void CMessageEditorDlg::FindEmail()
{
    if (m_text_copy.empty())
        return;
    if (!Netmail()) {
        core::ShowMessage("E_IGWCFN");
        return;
    }
    const std::vector<std::string> found = FindEmailAddresses(m_text_copy);
    if (found.empty()) {
        core::ShowMessage("M_NOINETEADF");
        return;
    }
    if (MailOperationDialogs().Run(kFoundAddresses, {0, found}) != ui::kIdOk)
        return;
    const std::string chosen = ChosenInternetAddress();
    if (chosen.empty())
        return;
    SetText(kTo, chosen);
    ApplyGateway(chosen);
}

void CMessageEditorDlg::ChangeToReceiver()
{
    SetText(kTo, m_receiver_name);
    SetText(kAddress, m_receiver_address);
    RefreshTemplates();
}

void CMessageEditorDlg::OnSubjectChanged()
{
    if (GetCheck(kFileAttach) == 0 || !Netmail()) {
        RefreshTemplates();
        return;
    }
    const std::string mask = Text(kSubject);
    if (!pw::HasWildcards(mask))
        return;
    pw::FileFinder finder;
    if (!finder.First(mask)) {
        core::ShowNotice3("No such file!", "Keine solche Datei!", "Файл отсутствует!", kNoFileNoticeMs);
        return;
    }
    const std::string folder = finder.Folder();
    const std::string path = folder.empty()                                  ? finder.Current().name
                             : folder.back() == '/' || folder.back() == '\\' ? folder + finder.Current().name
                                                                             : folder + "/" + finder.Current().name;
    if (path.size() > kMaxAttachPath) {
        ShowPathTooLong();
        return;
    }
    SetText(kSubject, path);
}

int CMessageEditorDlg::TextRoom() const
{
    const ui::Rect desktop = ui::DesktopRect();
    const int fixed = ClientRect().Height() - m_text_height;
    return std::max(0, desktop.Height() - fixed - 60);
}

void CMessageEditorDlg::LayoutText()
{
    const int position = ui::TrackBar(*this, kSizeBar).Pos();
    const ui::Rect text = ControlRect(kText);
    const int minimum = ChangeMode() ? text.Height() : std::min(text.Height(), m_text_height);
    const int wanted = std::max(minimum, position * TextRoom() / 12);
    if (wanted == text.Height())
        return;
    core::ProfileWriteInt(core::ProfileSection::Colors, "WriteEditSize", wanted, false);
    const int delta = wanted - text.Height();
    MoveControl(kText, {text.left, text.top, text.right, text.top + wanted});
    for (const int id : ControlIds()) {
        const ui::Rect r = ControlRect(id);
        if (id != kText && id != kUuWork && r.top >= text.bottom)
            MoveControl(id, r.Offset(0, delta));
    }
    const ui::Rect frame = WindowRect();
    MoveWindow({frame.left, frame.top, frame.right, frame.bottom + delta});
    m_text_height = wanted;
}

}  // namespace reader

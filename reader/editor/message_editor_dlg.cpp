#include "reader/editor/message_editor_dlg.h"

#include <algorithm>
#include <cstdio>

#include "core/address/address_text.h"
#include "core/catalog/show_message.h"
#include "core/config/program_lists.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/mail/mail_templates.h"
#include "core/mail/reader_marks.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "core/setup/station_identity.h"
#include "core/text/text_trim.h"
#include "core/ui_helpers/font_helpers.h"
#include "core/ui_helpers/mailer_tooltips.h"
#include "mailproc/scanner/address_mask.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/text_metrics.h"
#include "platform/win/code_page.h"
#include "reader/editor/template_macros.h"

namespace reader {
namespace {

namespace pw = platform::win;
namespace ui = platform::ui;
using E = CMessageEditorDlg;

constexpr int kTranslated[] = {E::kSave,         E::kAttachFile,   E::kCancel,     E::kFromLabel, E::kToLabel,
                               E::kAddressLabel, E::kSubjectLabel, E::kFileAttach, E::kReceipt,   E::kSendDirect,
                               E::kKillSent,     E::kAddressInfo,  E::kImport,     E::kSizeLabel, E::kCharConversion,
                               E::kNoScan,       E::kPrivate,      E::kHelp,       E::kAreaLabel, E::kAddressBook};
const ui::TemplateRegistration kRegistration{&CMessageEditorDlg::Template, kTranslated};

constexpr std::uint16_t kAttrPrivate = 0x0001;
constexpr std::uint16_t kAttrCrash = 0x0002;
constexpr std::uint16_t kAttrFileAttach = 0x0010;
constexpr std::uint16_t kAttrKillSent = 0x0080;
constexpr std::uint16_t kAttrReturnReceipt = 0x1000;
constexpr std::size_t kReplyReadBytes = 1000;
constexpr int kSizeSteps = 12;
constexpr int kTimerMs = 300;
constexpr int kSavedNoticeMs = 400;
constexpr int kTextBorder = 6;
constexpr int kWidthMargin = 12;
constexpr int kLeftEdge = 4;

// The REPLY line of a stored text (its first 1000 bytes), from its 0x01 up to its line end.
std::string StoredReplyLine(std::string_view text)
{
    text = text.substr(0, kReplyReadBytes);
    const std::size_t at = text.find("\x01REPLY:");
    if (at == std::string_view::npos)
        return {};
    const std::size_t end = text.find_first_of("\r\n", at);
    return std::string(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
}

}  // namespace

CMessageEditorDlg::CMessageEditorDlg(EditorEnvironment environment) : Dialog(Template()), m_env(std::move(environment))
{
    using ui::Notify;
    On(kSave, Notify::Clicked, [this] { Save(); });
    On(kAddressBook, Notify::Clicked, [this] { RunAddressBook(); });
    On(kImport, Notify::Clicked, [this] { ChooseImport(); });
    On(kTo, Notify::Changed, [this] { RefreshTemplates(); });
    On(kSubject, Notify::Changed, [this] { OnSubjectChanged(); });
    On(kAddress, Notify::Changed, [this] {
        if (!ChangeMode())
            PickSenderAka();
        RefreshTemplates();
    });
    On(kTo, Notify::KillFocus, [this] { ResolveRecipient(true); });
    On(kAddress, Notify::KillFocus, [this] { ResolveRecipient(false); });
    On(kTo, Notify::SetFocus, [this] { OnToFocus(); });
    On(kText, Notify::SetFocus, [this] { OnTextFocus(); });
    const int quick[] = {kQuick0,     kQuick1,     kQuick1 + 1, kQuick1 + 2, kQuick4,
                         kQuick4 + 1, kQuick4 + 2, kQuick4 + 3, kQuick4 + 4, kQuick4 + 5};
    for (int digit = 0; digit < 10; ++digit)
        On(quick[digit], Notify::Clicked, [this, digit] { InsertQuickText(digit); });
    On(kFileAttach, Notify::Clicked, [this] {
        SetCheck(kSendDirect, GetCheck(kFileAttach));
        OnSubjectChanged();
    });
    On(kSendDirect, Notify::Clicked, [this] {
        if (GetCheck(kSendDirect) == 0 && GetCheck(kFileAttach) != 0)
            core::ShowMessage("W_ASSING");
    });
    RegisterCommands();
    OnTimer(kSizeTimer, [this] { LayoutText(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

CMessageEditorDlg::~CMessageEditorDlg() = default;

bool CMessageEditorDlg::Open(const EditorRequest& request)
{
    if (m_open)
        return false;
    m_request = request;
    m_open = true;
    if (!Create(m_env.owner)) {
        m_open = false;
        return false;
    }
    ShowWindow(true);
    return true;
}

bool CMessageEditorDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    m_control = std::make_unique<CEditorControl>(*this, kText, core::TypingReplacementList());
    ui::Edit(*this, kText).LimitText(kTextLimit);
    Show(kCharConversion, core::UiLanguage() == core::kLangGerman);
    EnableToolTips(core::ToolTipsWanted());
    ui::FontSpec font;
    core::LoadFontSetting(font, "EDITOR", true);
    for (const int id : {kText, kHeaderLines, kFooter, kOrigin})
        SetFont(id, font);
    SizeToTextWidth(font);
    // 2. a fresh state
    m_closing = m_header_fixed = m_footer_fixed = m_text_fixed = m_focus_to_text = false;
    m_group = {};
    m_uu = {};
    m_reply_serial = 0;
    m_reply_argument.clear();
    m_kept_reply_line.clear();
    m_options = {};
    m_control->SetModified(false);
    (void)Prefill();
    m_control->SetCaptionSetter([this](const std::string& caption) { SetCaption(caption); }, Caption());
    // 15. the size of the text box
    ui::TrackBar bar(*this, kSizeBar);
    bar.SetRange(0, kSizeSteps);
    m_text_height = ControlRect(kText).Height();
    const int step = std::max(1, TextRoom() / kSizeSteps);
    bar.SetPos(
        std::clamp(core::ProfileGetInt(core::ProfileSection::Colors, "WriteEditSize", 900) / step, 0, kSizeSteps));
    LayoutText();
    SetTimer(kSizeTimer, kTimerMs);
    CenterWindow();
    if (m_focus_to_text || m_text_fixed)
        SetFocus(kText);
    return true;
}

void CMessageEditorDlg::SizeToTextWidth(const ui::FontSpec& font)
{
    // 4. the text box as wide as `EditorWidth` + 1 letters "W" of the editor font and its border
    const int letters = core::CurrentEditorSettings().editor_width + 1;
    const int width = letters * ui::MeasureText(font, "W").width + kTextBorder;
    for (const int id : {kText, kHeaderLines, kFooter, kOrigin}) {
        const ui::Rect r = ControlRect(id);
        MoveControl(id, {r.left, r.top, r.left + width, r.bottom});
    }
    const ui::Rect client = ClientRect();
    const int needed = ControlRect(kText).left + width + kWidthMargin;
    if (client.Width() < needed) {
        const ui::Rect frame = WindowRect();
        MoveWindow({kLeftEdge, frame.top, kLeftEdge + frame.Width() + needed - client.Width(), frame.bottom});
    }
}

bool CMessageEditorDlg::Prefill()
{
    // 3. the copy of the shown mail and of the reader's state
    m_current = core::CurrentArea();
    m_text_copy.clear();
    if (m_current.mail_shown) {
        std::string stored;
        if (core::DbGetMailText(m_current.area_index, m_current.header, stored) == core::AREADB_OK)
            m_text_copy = StoredTextForEditor(stored);
    }
    m_target = ChangeMode() ? m_current.area_index : m_request.target_area;
    // 5. the mail answered, and the words of the templates
    m_receiver_name = pw::OemToAnsi(m_current.header.to.Get());
    m_receiver_address = FullAddressText(m_current.header.destination);
    m_header_copy = m_current.header;
    if (NewMail()) {
        m_header_copy.subject.Set("");
        m_header_copy.to.Set("");
        m_header_copy.from.Set("");
        m_header_copy.origin = {};
    }
    m_answered_subject = pw::OemToAnsi(m_header_copy.subject.Get());
    // 6. the character conversion default
    SetCheck(kCharConversion, core::ProfileGetInt(core::ProfileSection::Common, "CharConversion", 0) != 0 ? 1 : 0);
    // 8. the area written to
    core::AreaRecord area;
    if (core::DbGetAreaByIndex(m_target, area) != core::AREADB_OK) {
        core::ShowMessage("E_DBGETAREABYINDEX", 0);
        return false;
    }
    m_area_tag = area.tag.Get();
    FillOwnAddresses(area);
    // 11. the boss of the area
    std::string boss, own;
    if (core::GetAreaBossAka(m_target, boss, own) != core::AREADB_OK && m_area_tag != core::kBbsAreaTag &&
        m_target >= 2) {
        core::ShowMessage("E_NOVALIDBOSS");
        return false;
    }
    FillSenderNames(m_area_tag);
    if (ChangeMode()) {
        PrefillChange(area);
        return true;
    }
    return PrefillWriting(area);
}

void CMessageEditorDlg::FillOwnAddresses(const core::AreaRecord& area)
{
    ui::ComboBox own(*this, kOwnAddress);
    own.ResetContent();
    const bool netmail = Netmail();
    for (const int id : {kFileAttach, kSendDirect, kReceipt, kKillSent, kAddress, kAddressLabel})
        Show(id, netmail);
    Enable(kAttachFile, netmail);
    if (!netmail) {
        // 9. an echo area: its own address only
        own.AddString(area.aka.Get());
        own.SetCurSel(0);
        return;
    }
    // 10. NETMAIL: the own address toward each boss, then every AKA, repetitions kept
    for (const std::string& line : core::BossListCopy())
        own.AddString(core::BossLineField(line, core::kBossOwnAddress));
    for (const std::string& aka : core::OwnAkaListCopy())
        own.AddString(aka);
    Show(kOrigin, core::ProfileGetInt(core::ProfileSection::Editor, "NetmailOrigin", 0) != 0);
    if (ChangeMode()) {
        const std::string origin = FullAddressText(m_current.header.origin);
        int chosen = 0;
        for (int i = 0; i < own.Count(); ++i) {
            core::MailHeader::Address a;
            if (own.Text(i) == origin || (ReadMailAddress(own.Text(i), a) && a == m_current.header.origin))
                chosen = i;
        }
        own.SetCurSel(chosen);
    }
}

void CMessageEditorDlg::FillSenderNames(const std::string& area_tag)
{
    // 12. the user's name, then the aliases; an alias may name the areas it is used in
    ui::ComboBox from(*this, kFrom);
    from.ResetContent();
    const core::UserNames names = core::CurrentUserNames();
    from.AddString(names.first + " " + names.last);
    std::vector<AliasEntry> aliases;
    for (const std::string& item : core::AliasListCopy()) {
        aliases.push_back(ParseAlias(item));
        from.AddString(aliases.back().name);
    }
    const std::string changed_sender = ChangeMode() ? pw::OemToAnsi(m_current.header.from.Get()) : std::string();
    from.SetCurSel(PickSenderName(aliases, changed_sender, area_tag));
}

void CMessageEditorDlg::PrefillChange(const core::AreaRecord& area)
{
    // 13. the mail written here, changed in place
    for (const int id : {kOrigin, kHeaderLines, kFooter})
        Show(id, false);
    // the text box takes the room of the header, footer and origin boxes
    const ui::Rect top = ControlRect(kHeaderLines);
    const ui::Rect text = ControlRect(kText);
    const ui::Rect origin = ControlRect(kOrigin);
    MoveControl(kText, {text.left, top.top, text.right, std::max(text.bottom, origin.top + 12)});
    Enable(kAttachFile, false);
    SetCaption(core::LangText2("Change current mail", "Изменение текущего письма"));
    const core::MailHeader& h = m_current.header;
    SetCheck(kFileAttach, (h.attributes & kAttrFileAttach) ? 1 : 0);
    SetCheck(kSendDirect, (h.attributes & kAttrCrash) ? 1 : 0);
    SetCheck(kReceipt, (h.attributes & kAttrReturnReceipt) ? 1 : 0);
    SetCheck(kKillSent, (h.attributes & kAttrKillSent) ? 1 : 0);
    SetCheck(kPrivate, (h.attributes & kAttrPrivate) ? 1 : 0);
    SetCheck(kNoScan, (h.status & core::kMailFrozen) ? 1 : 0);
    SetText(kTo, pw::OemToAnsi(h.to.Get()));
    SetText(kSubject, pw::OemToAnsi(h.subject.Get()));
    SetText(kAddress, FullAddressText(h.destination));
    SetText(kArea, area.tag.Get());
    const bool hide_tags = core::ProfileGetInt(core::ProfileSection::Editor, "HideTags", 1) != 0;
    SetText(kText, ApplyKludgeRule(m_text_copy, hide_tags));
    std::string stored;
    if (core::DbGetMailText(m_current.area_index, h, stored) != core::AREADB_OK) {
        core::ShowMessage("DBGETMAILTEXT", m_current.area_index);
        return;
    }
    m_kept_reply_line = pw::OemToAnsi(StoredReplyLine(stored));
    m_focus_to_text = true;
}

bool CMessageEditorDlg::PrefillWriting(const core::AreaRecord& area)
{
    const core::MailHeader& h = m_current.header;
    const bool reply = m_request.mode == EditorRequest::Mode::Answer && m_request.forward_text.empty();
    const bool forward = !m_request.forward_text.empty();
    // 14.1 a reply by netmail goes to the answered mail's sender
    if (reply && Netmail())
        SetText(kAddress, FullAddressText(h.origin));
    // 14.2 the origin lines
    ui::ComboBox origin(*this, kOrigin);
    origin.ResetContent();
    if (m_env.origin_templates)
        for (const std::string& line : *m_env.origin_templates)
            origin.AddString(line);
    std::string picked;
    origin.SetCurSel(core::PickOrigin(NewMail() ? 1 : 0, picked, false));
    // 14.3 the scan default of new mail
    if (NewMail())
        SetCheck(kNoScan, core::ProfileGetInt(core::ProfileSection::Common, "DefaultFreeze", 0) != 0 ? 1 : 0);
    // 14.4 the templates
    const char* header_key = NewMail() ? "HeaderN" : "HeaderQ";
    const char* footer_key = NewMail() ? "FooterN" : "FooterQ";
    m_header_index = core::ProfileGetInt(core::ProfileSection::Editor, header_key, 0);
    m_footer_index = core::ProfileGetInt(core::ProfileSection::Editor, footer_key, 0);
    const int headers = m_env.header_templates ? m_env.header_templates->GetCount() : 0;
    const int footers = m_env.footer_templates ? m_env.footer_templates->GetCount() : 0;
    if (m_header_index < 0 || m_header_index >= headers) {
        m_header_index = -1;
        core::ShowMessage("W_SWWHEADER");
    }
    if (m_footer_index < 0 || m_footer_index >= footers) {
        m_footer_index = -1;
        core::ShowMessage("W_SWWFOOTER");
    }
    if (!NewMail())
        m_focus_to_text = true;
    // 14.6 recipient and subject
    if (NewMail()) {
        SetText(kTo, Netmail() ? "" : "All");
    } else if (forward) {
        SetText(kTo, Netmail() ? "" : "All");
        SetText(kSubject, pw::OemToAnsi(h.subject.Get()));
    } else {
        SetText(kTo, pw::OemToAnsi(h.from.Get()));
        const bool dont = core::ProfileGetInt(core::ProfileSection::Common, "DontGenREs", 0) != 0;
        SetText(kSubject, ReplySubject(pw::OemToAnsi(h.subject.Get()), dont));
    }
    // 14.7 the area tag
    SetText(kArea, area.tag.Get());
    // 14.8 the quoted or forwarded text
    if (!NewMail()) {
        AnswerSource source;
        source.text = m_request.selected_text.empty() ? m_text_copy : m_request.selected_text;
        source.sender_oem = h.from.Get();
        source.forward = forward;
        source.forward_header = m_request.forward_text;
        source.hide_tags = core::ProfileGetInt(core::ProfileSection::Editor, "HideTags", 1) != 0;
        SetText(kText, AnswerText(source));
        std::string msgid;
        std::uint32_t serial = 0;
        if (core::GetCurrentMsgId(msgid, serial) == 0) {
            msgid.clear();
            serial = 0;
        }
        m_reply_argument = ReplyArgument(msgid, h);
        m_reply_serial = serial;
    }
    // 14.9 a forward has no address yet
    if (forward)
        SetText(kAddress, "");
    if (Netmail())
        PickSenderAka();
    RefreshTemplates();
    return true;
}

void CMessageEditorDlg::RefreshTemplates()
{
    if (ChangeMode())
        return;
    MacroContext context;
    context.area_tag = m_current.area.tag.Get();
    context.answered = m_header_copy;
    context.answered_subject = m_answered_subject;
    context.to_field = Text(kTo);
    context.address_field = Text(kAddress);
    context.now = std::time(nullptr);
    context.russian_months = core::UiLanguage() == core::kLangRussian;
    const auto expand = [&](const core::CConfigList* list, int index) {
        std::string tmpl = list ? list->GetAt(index) : std::string();
        return ExpandTemplateMacros(core::UnescapeCrLf(tmpl), context);
    };
    if (m_header_index != -1 && !m_header_fixed)
        SetText(kHeaderLines, expand(m_env.header_templates, m_header_index));
    if (m_footer_index != -1 && !m_footer_fixed)
        SetText(kFooter, expand(m_env.footer_templates, m_footer_index));
}

void CMessageEditorDlg::PickSenderAka()
{
    if (!Netmail())
        return;
    std::string address = Text(kAddress);
    std::string routed;
    if (mailproc::FindRouteBoss(address, routed) == 1)
        address = routed;
    ui::ComboBox own(*this, kOwnAddress);
    std::vector<std::string> entries;
    for (int i = 0; i < own.Count(); ++i)
        entries.push_back(own.Text(i));
    const int chosen = LongestPrefixEntry(entries, address);
    if (chosen >= 0)
        own.SetCurSel(chosen);
}

MailDraft CMessageEditorDlg::Draft()
{
    MailDraft d;
    d.mode = ChangeMode()                     ? DraftMode::Change
             : NewMail()                      ? DraftMode::NewMail
             : m_request.forward_text.empty() ? DraftMode::Reply
                                              : DraftMode::Forward;
    d.netmail = Netmail();
    d.bbs_area = m_area_tag == core::kBbsAreaTag;
    ui::ComboBox own(*this, kOwnAddress);
    d.own_address = own.CurSel() >= 0 ? own.Text(own.CurSel()) : Text(kOwnAddress);
    d.destination = Text(kAddress);
    d.from = Text(kFrom);
    d.to = Text(kTo);
    d.subject = Text(kSubject);
    if (!ChangeMode()) {
        d.header_lines = Text(kHeaderLines);
        d.footer = Text(kFooter);
    }
    d.body = Text(kText);
    ui::ComboBox origin(*this, kOrigin);
    d.origin_text = origin.CurSel() >= 0 ? origin.Text(origin.CurSel()) : Text(kOrigin);
    d.reply_argument = NewMail() ? std::string() : m_reply_argument;
    d.reply_serial = ChangeMode() ? m_current.header.reply_serial : m_reply_serial;
    d.kept_reply_line = m_kept_reply_line;
    d.netmail_origin = core::ProfileGetInt(core::ProfileSection::Editor, "NetmailOrigin", 0) != 0;
    d.char_conversion = GetCheck(kCharConversion) != 0;
    d.file_attach = GetCheck(kFileAttach) != 0;
    d.request_receipt = GetCheck(kReceipt) != 0;
    d.send_direct = GetCheck(kSendDirect) != 0;
    d.kill_after_send = GetCheck(kKillSent) != 0;
    d.is_private = GetCheck(kPrivate) != 0;
    d.do_not_scan = GetCheck(kNoScan) != 0;
    return d;
}

void CMessageEditorDlg::SetRecipient(const std::string& name, const std::string& address)
{
    SetText(kTo, name);
    SetText(kAddress, address);
    PickSenderAka();
    RefreshTemplates();
}

void CMessageEditorDlg::FocusDestination()
{
    SetFocus(kAddress);
}

void CMessageEditorDlg::Save()
{
    SaveTarget target;
    target.area_index = m_target;
    target.changed = m_current.header;
    target.changed_number = m_current.header_number;
    target.uu = &m_uu;
    target.max_uue_lines = core::CurrentEditorSettings().max_uue_lines;
    static const core::CConfigList kNoGroups;
    if (SaveMail(*this, target, m_env.receivers ? *m_env.receivers : kNoGroups, m_group) == SaveOutcome::Stored)
        Finish();
}

void CMessageEditorDlg::Finish()
{
    KillTimer(kSizeTimer);
    core::ShowNotice2("Saved", "Сохранено", kSavedNoticeMs);
    m_open = false;
    DestroyWindow();
    if (m_env.closed)
        m_env.closed(m_target);
}

void CMessageEditorDlg::OnOK()
{
    // Enter outside the text box only moves on to the next field.
    const std::vector<int> ids = ControlIds();
    const auto at = std::find(ids.begin(), ids.end(), Focus());
    for (auto it = at == ids.end() ? ids.begin() : std::next(at); it != ids.end(); ++it) {
        if (IsVisible(*it) && IsEnabled(*it) && ControlKind(*it) != ui::Kind::Static) {
            SetFocus(*it);
            return;
        }
    }
}

void CMessageEditorDlg::OnCancel()
{
    if (m_control && m_control->Modified() && core::ShowMessage("DY_REACANCL") != ui::kIdYes) {
        m_closing = false;
        SetFocus(kText);
        return;
    }
    m_closing = true;
    KillTimer(kSizeTimer);
    m_open = false;
    DestroyWindow();
    if (m_env.closed)
        m_env.closed(m_target);
}

void CMessageEditorDlg::OnClose()
{
    m_closing = true;
    OnCancel();
}

}  // namespace reader

#include "mailproc/scripts/script_editor_dlg.h"

#include "core/config/config_list.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"
#include "mailproc/scripts/script_file_filter.h"
#include "mailproc/scripts/script_words.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CScriptEditorDlg;

constexpr int kTranslated[] = {
    D::kLoad,
    D::kSaveScript,
    D::kSaveAssignments,
    1242,
    1243,
    1244,
    1245,
    1246,
    1247,
    D::kPaletteLabel,
    1248,
    1249,
    1250,
    1251,
    1252,
    1253,
    1254,
    1255,
    D::kHelp,
    D::kF12Label,
    D::kScriptLabel,
    D::kAssignmentsLabel,
    D::kCancel,
};
const ui::TemplateRegistration kRegistration{&CScriptEditorDlg::Template, kTranslated};

constexpr int kPaletteExtent = 500;

}  // namespace

const std::vector<std::string>& ScriptPaletteEntries()
{
    static const std::vector<std::string> entries = {
        "Show Mailer",
        "Show Tosser",
        "Show Purger",
        "Show NLComp",
        "Show MailerQueue",
        "Show EventsLog",
        "Show Search",
        "Events_On",
        "Events_Off",
        "RestartEventSequencer",
        "Hide Mailer",
        "Hide Tosser",
        "Hide Purger",
        "Hide NLComp",
        "Hide Search",
        "MoveWindow Mailer X Y",
        "MoveWindow Tosser X Y",
        "MoveWindow Purger X Y",
        "MoveWindow NLComp X Y",
        "MoveWindow Search X Y",
        "System Command",
        "PlayWave filepath",
        "Message message",
        "WaitUntil hour:min:sec",
        "Sleep msec",
        "Beep",
        "DisableUpdate",
        "EnableUpdate",
        "Call script",
        "Rescan",
        "NextArea",
        "PreviousArea",
        "NextMail",
        "PreviousMail",
        "StartMailer",
        "StartTosser",
        "StartPurger",
        "StartNLComp",
        "OpenFileRequestDialog",
        "MarkAllAsRead",
        "MarkAllAsDeleted",
        "EditorSetting HideTaglines On",
        "EditorSetting HideTaglines Off",
        "EditorSetting HideSeenBy On",
        "EditorSetting HideSeenBy Off",
        "EditorSetting HideEmpty On",
        "EditorSetting HideEmpty Off",
        "UUDecode",
        "OutboundView",
        "ResetEmergency",
        "AppendToSaveFile filename(+path)",
        "FlashWindow msec text",
        "UpdateDisplay",
        "CheckDupesForCurrentArea",
        "CheckDupesForAllAreas",
        "SearchAreaSelectAll",
        "SearchAreaSelectNone",
        "SelectArea area",
        "DeselectArea area",
        "SearchDisplayFirst",
        "SearchDisplayNext",
        "SearchClearQuery",
        "SearchClearResults",
        "SearchLoadQuery filename",
        "SearchLoadResults filename",
        "SearchSaveResults filename",
        "SearchStart",
        "CheckNodelists",
        "ToggleUserMarkForMail",
        "RemoveUserMarkForAll",
        "MailLimitOff",
        "MailLimitOn",
        "ExitVesk",
        "CheckInbound",
        "FindCarbon",
        "FlushFiles",
        "MarkAllMessInAllAreasRead",
        "ToolTipsOff",
        "ToolTipsOn",
        "AutoSave",
        "Sort_Sender_Inc",
        "Sort_Sender_Dec",
        "Sort_Recipient_Inc",
        "Sort_Recipient_Dec",
        "Sort_Subject_Inc",
        "Sort_Subject_Dec",
        "Sort_CreationDate_Inc",
        "Sort_CreationDate_Dec",
        "Sort_RecieveDate_Inc",
        "Sort_RecieveDate_Dec",
        "Sort_MailStatus_Inc",
        "Sort_MailStatus_Dec",
        "WinExec filename(+path)",
        "ShowButtonWindow",
        "AcceptCallModem1",
        "AcceptCallModem2",
        "PrintCurrentMail",
    };
    return entries;
}

std::vector<std::string> ScriptLinesOfText(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxScriptLine)
            line.resize(kMaxScriptLine);
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

CScriptEditorDlg::CScriptEditorDlg(std::string script) : Dialog(Template()), m_script(std::move(script))
{
    On(kLoad, ui::Notify::Clicked, [this] { OnLoad(); });
    On(kSaveScript, ui::Notify::Clicked, [this] { OnSaveScript(); });
    On(kPalette, ui::Notify::DoubleClicked, [this] { InsertPaletteEntry(); });
    for (const Assignment& a : Assignments()) {
        const int edit = a.edit;
        On(a.button, ui::Notify::Clicked, [this, edit] {
            ui::FileDialogRequest request;
            request.filter = kScriptFileFilter;
            if (const auto path = ui::RunFileDialog(request, this))
                SetText(edit, *path);
        });
    }
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CScriptEditorDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox palette(*this, kPalette);
    for (const std::string& entry : ScriptPaletteEntries())
        palette.AddString(entry);
    palette.SetHorizontalExtent(kPaletteExtent);
    for (const Assignment& a : Assignments())
        SetText(a.edit, core::ProfileGetString(core::ProfileSection::Scripts, a.key, ""));
    if (!m_script.empty())
        LoadScript(m_script);
    else
        SetText(kName, core::LangText2("New script", "Новый скрипт"));
    return true;
}

void CScriptEditorDlg::LoadScript(const std::string& path)
{
    core::CConfigList lines;
    if (lines.ReadLines(path) == 0)
        return;
    std::string text;
    lines.Join(text, '\n');
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    SetText(kName, core::GetFileNamePart(path));
    SetText(kText, crlf);
    m_script = path;
}

void CScriptEditorDlg::OnLoad()
{
    ui::FileDialogRequest request;
    request.filter = kScriptFileFilter;
    request.default_ext = "vks";
    if (const auto path = ui::RunFileDialog(request, this))
        LoadScript(*path);
}

void CScriptEditorDlg::OnSaveScript()
{
    ui::FileDialogRequest request;
    request.save = true;
    request.filter = kScriptFileFilter;
    request.default_ext = "vks";
    request.file_name = Text(kName);
    request.overwrite_prompt = true;
    const auto path = ui::RunFileDialog(request, this);
    if (!path)
        return;
    core::CConfigList lines;
    lines.Assign(ScriptLinesOfText(Text(kText)));
    if (lines.WriteLines(*path) == 0) {
        ui::MessageBeep();
        return;
    }
    SetText(kName, core::GetFileNamePart(*path));
}

void CScriptEditorDlg::InsertPaletteEntry()
{
    ui::ListBox palette(*this, kPalette);
    const int index = palette.CurSel();
    if (index < 0)
        return;
    ui::Edit(*this, kText).ReplaceSel(palette.Text(index) + "\r\n");
    SetFocus(kText);
}

void CScriptEditorDlg::OnOK()
{
    for (const Assignment& a : Assignments())
        core::ProfileWriteString(core::ProfileSection::Scripts, a.key, Text(a.edit), false);
    EndDialog(ui::kIdOk);
}

}  // namespace mailproc

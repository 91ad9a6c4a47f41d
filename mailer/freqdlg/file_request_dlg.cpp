#include "mailer/freqdlg/file_request_dlg.h"

#include <mutex>

#include "core/address/address_resolution.h"
#include "core/address/address_text.h"
#include "core/address/node_lookup_service.h"
#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/logs/job_log.h"
#include "core/settings/base_paths.h"
#include "core/text/text_trim.h"
#include "core/util/file_helpers.h"
#include "core/util/path_helpers.h"
#include "mailer/freqdlg/file_list_import_dlg.h"
#include "mailer/freqdlg/file_list_view_dlg.h"
#include "mailer/freqdlg/request_presets.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/setup/mail_processing_dialogs.h"
#include "platform/ui/box_style.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CFileRequestDlg;

constexpr int kTranslated[] = {
    D::kSystemsLabel,     D::kRequestsLabel,  D::kAddressLabel, D::kNamesLabel, D::kPasswordLabel,
    D::kInformationLabel, D::kFileListsLabel, D::kAdd,          D::kDelete,     D::kImportFileList,
    D::kDeleteFileList,   D::kInfoAddress,    D::kSchedule,     D::kOtherLines, D::kPatternSearch,
    D::kExternalTool,     D::kToolConfig,     D::kExit,         D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CFileRequestDlg::Template, kTranslated};

constexpr int kDown = core::kFollowHeight;
constexpr int kRight = core::kFollowWidth;

// The lists of systems and requests grow downwards, the entry fields and the information to the right, the
// button column follows the right edge and the file lists the bottom.
std::array<core::ControlLayout, D::kLayoutSize> Layout()
{
    constexpr core::ControlRule kRules[] = {
        {D::kSystemsLabel, 0, 0, 0, 0},
        {D::kSystems, 0, 0, 0, 0},
        {D::kRequestsLabel, 0, 0, 0, 0},
        {D::kRequests, 0, 0, 0, kDown},
        {D::kAddressLabel, 0, 0, 0, 0},
        {D::kAddress, 0, 0, kRight, 0},
        {D::kNamesLabel, 0, 0, 0, 0},
        {D::kNames, 0, 0, kRight, 0},
        {D::kPasswordLabel, 0, 0, 0, 0},
        {D::kPassword, 0, 0, 0, 0},
        {D::kInformationLabel, 0, 0, 0, 0},
        {D::kInformation, 0, 0, kRight, kDown},
        {D::kAdd, 0, kRight, kRight, 0},
        {D::kDelete, 0, kRight, kRight, 0},
        {D::kInfoAddress, 0, kRight, kRight, 0},
        {D::kSchedule, 0, kRight, kRight, 0},
        {D::kOtherLines, 0, kRight, kRight, 0},
        {D::kPatternSearch, 0, kRight, kRight, 0},
        {D::kExternalTool, 0, kRight, kRight, 0},
        {D::kToolConfig, 0, kRight, kRight, 0},
        {D::kFileListsLabel, kDown, 0, 0, kDown},
        {D::kFileLists, kDown, 0, kRight, kDown},
        {D::kImportFileList, kDown, kRight, kRight, kDown},
        {D::kDeleteFileList, kDown, kRight, kRight, kDown},
        {D::kHelp, kDown, kRight, kRight, kDown},
        {D::kExit, kDown, kRight, kRight, kDown},
    };
    return core::LayoutTable<D::kLayoutSize>(kRules);
}

std::function<void(const std::string&)>& AddressInfoOpener()
{
    static std::function<void(const std::string&)> opener;
    return opener;
}

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

// The information block with its second comma made a line break.
std::string InformationText(std::string info)
{
    const std::size_t first = info.find(',');
    if (first != std::string::npos)
        if (const std::size_t second = info.find(',', first + 1); second != std::string::npos)
            info.replace(second, 1, "\r\n");
    return info;
}

}  // namespace

void SetAddressInfoOpener(std::function<void(const std::string& address)> opener)
{
    AddressInfoOpener() = std::move(opener);
}

CFileRequestDlg::CFileRequestDlg(std::string outbound, std::string util, std::string folder)
    : Dialog(Template()), m_outbound(std::move(outbound)), m_util(std::move(util)), m_first_folder(std::move(folder)),
      m_layout(Layout())
{
    On(kAdd, ui::Notify::Clicked, [this] { (void)OnAdd(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    On(kSystems, ui::Notify::SelChange, [this] { OnSystemSelected(); });
    On(kAddress, ui::Notify::KillFocus, [this] { UpdateAddressInfo(); });
    On(kFileLists, ui::Notify::SelChange, [this] { OnFileListSelected(); });
    On(kFileLists, ui::Notify::DoubleClicked, [this] { OnFileListOpen(); });
    On(kImportFileList, ui::Notify::Clicked, [this] {
        CFilelistImportDlg import(core::BasePath(), m_util);
        (void)import.DoModal();
        FillFileLists();
    });
    On(kDeleteFileList, ui::Notify::Clicked, [this] { OnDeleteFileList(); });
    On(kInfoAddress, ui::Notify::Clicked, [this] {
        if (AddressInfoOpener())
            AddressInfoOpener()(core::Trimmed(Text(kAddress)));
    });
    On(kSchedule, ui::Notify::Clicked, [this] { OnSchedule(); });
    On(kOtherLines, ui::Notify::Clicked, [this] { OnOtherLines(); });
    On(kPatternSearch, ui::Notify::Clicked, [this] { OnPatternSearch(); });
    On(kExternalTool, ui::Notify::Clicked, [this] { RunExternalFreqTool(); });
    On(kToolConfig, ui::Notify::Clicked, [] { (void)MailerDialogs().Run(kExternalRequestTool); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

CFileRequestDlg::~CFileRequestDlg() = default;

bool CFileRequestDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::RestoreDialogLayout(Key(), *this, m_layout);
    ui::ListBox files(*this, kFileLists);
    files.SetTabStops({70, 110, 140});
    files.SetHorizontalExtent(600);
    (void)core::RestoreLongFileNames(m_util);
    core::CConfigList folders;
    folders.ListSubdirectories(m_outbound);
    folders.RemoveEmptyDirectories(m_outbound);
    RefreshSystems();
    ui::ListBox systems(*this, kSystems);
    int first = systems.Count() > 0 ? 0 : -1;
    for (std::size_t i = 0; i < m_systems.size() && !m_first_folder.empty(); ++i)
        if (platform::win::EqualsNoCaseAnsi(m_systems[i].folder, m_first_folder))
            first = static_cast<int>(i);
    SetFocus(kSystems);
    systems.SetCurSel(first);
    ShowRequests();
    const FileRequestPresets& presets = RequestPresets();
    if (!presets.address.empty()) {
        SetText(kAddress, presets.address);
        if (!presets.names.empty())
            SetText(kNames, presets.names);
    }
    FillFileLists();
    return true;
}

void CFileRequestDlg::RefreshSystems()
{
    ui::ListBox(*this, kSystems).ResetContent();
    ui::ListBox(*this, kRequests).ResetContent();
    m_requests.clear();
    m_systems = RequestSystems(m_outbound);
    ui::ListBox systems(*this, kSystems);
    for (const RequestSystem& system : m_systems)
        systems.AddString(system.address);
}

void CFileRequestDlg::ShowRequests()
{
    const int at = ui::ListBox(*this, kSystems).CurSel();
    if (at < 0 || at >= static_cast<int>(m_systems.size()))
        return;
    OnSystemSelected();
}

void CFileRequestDlg::OnSystemSelected()
{
    const int at = ui::ListBox(*this, kSystems).CurSel();
    ui::ListBox requests(*this, kRequests);
    requests.ResetContent();
    m_requests.clear();
    if (at < 0 || at >= static_cast<int>(m_systems.size()))
        return;
    const RequestSystem& system = m_systems[static_cast<std::size_t>(at)];
    m_requests = RequestLines(system.folder);
    for (const std::string& line : m_requests)
        requests.AddString(line);
    SetText(kAddress, system.address);
    UpdateAddressInfo();
}

void CFileRequestDlg::SelectSystem(const std::string& address)
{
    ui::ListBox systems(*this, kSystems);
    systems.SetCurSel(systems.FindPrefix(address));
    ShowRequests();
}

bool CFileRequestDlg::OnAdd()
{
    const RequestInput input{Text(kAddress), Text(kNames), Text(kPassword)};
    const std::string address = core::Trimmed(input.address);
    switch (AddRequests(input)) {
    case AddRequestResult::MissingInput: (void)core::ShowMessage("E_FILLBOTH"); return false;
    case AddRequestResult::InvalidAddress: (void)core::ShowMessage("E_NOVALIDADR", address); return false;
    case AddRequestResult::Added: break;
    }
    RefreshSystems();
    SelectSystem(address);
    return true;
}

void CFileRequestDlg::OnDelete()
{
    const int system = ui::ListBox(*this, kSystems).CurSel();
    if (system < 0 || system >= static_cast<int>(m_systems.size()))
        return;
    const std::string folder = m_systems[static_cast<std::size_t>(system)].folder;
    const std::string address = m_systems[static_cast<std::size_t>(system)].address;
    const int line = ui::ListBox(*this, kRequests).CurSel();
    if (line < 0) {
        (void)RemoveRequestList(folder);
        RefreshSystems();
        ui::ListBox(*this, kSystems).SetCurSel(m_systems.empty() ? -1 : 0);
        ShowRequests();
        return;
    }
    (void)RemoveRequestLine(folder, line);
    RefreshSystems();
    SelectSystem(address);
}

void CFileRequestDlg::UpdateAddressInfo()
{
    const int focus = Focus();
    if (focus == kPatternSearch || focus == kInfoAddress)
        return;
    const std::string entry = core::Trimmed(Text(kAddress));
    if (entry.empty())
        return;
    SetText(kInformation, "");
    std::string address;
    std::string info;
    int error = 0;
    if (core::ResolveAddress(entry, address, info, true, true, true, &error, false, false) != 0) {
        SetText(kAddress, address);
        SetText(kInformation, InformationText(info));
    } else if (m_saved.valid) {
        SetText(kAddress, m_saved.address);
        SetText(kInformation, m_saved.information);
        SetText(kNames, m_saved.names);
    } else {
        SetText(kInformation,
                core::LangText2("Additional information is absent", "Дополнительная информация отсутствует"));
    }
    m_saved.valid = false;
}

void CFileRequestDlg::OnOtherLines()
{
    const std::string info = Text(kInformation);
    if (info.size() <= 1) {
        (void)core::ShowMessage("W_SYSNFMBS");
        return;
    }
    m_saved = {Text(kAddress), info, Text(kNames), true};
    SetText(kAddress, core::Trimmed(info.substr(0, info.find(','))));
    UpdateAddressInfo();
}

void CFileRequestDlg::OnPatternSearch()
{
    std::string address;
    std::string info;
    int error = 0;
    if (core::ResolveAddress(core::Trimmed(Text(kAddress)), address, info, true, false, false, &error, true, true) != 0)
        SetText(kAddress, address);
    SetFocus(kAddress);
}

void CFileRequestDlg::OnSchedule()
{
    if (!OnAdd())
        return;
    (void)mailproc::MailProcessingDialogs().Run(mailproc::kEventManager, {1, {core::Trimmed(Text(kAddress))}});
}

void CFileRequestDlg::FillFileLists()
{
    ui::ListBox files(*this, kFileLists);
    files.ResetContent();
    m_file_lists = FileListItems(m_util, core::NodeLookup());
    for (const std::string& item : m_file_lists)
        files.AddString(item);
}

void CFileRequestDlg::OnFileListSelected()
{
    const int at = ui::ListBox(*this, kFileLists).CurSel();
    if (at < 0 || at >= static_cast<int>(m_file_lists.size()))
        return;
    int address[4] = {};
    if (!FileListAddress(Field(m_file_lists[static_cast<std::size_t>(at)], 0), address))
        return;
    SetText(kAddress, core::FormatFtnAddress(address[0], address[1], address[2], address[3]));
    UpdateAddressInfo();
}

void CFileRequestDlg::OnFileListOpen()
{
    const int at = ui::ListBox(*this, kFileLists).CurSel();
    if (at < 0 || at >= static_cast<int>(m_file_lists.size()))
        return;
    const std::string name = Field(m_file_lists[static_cast<std::size_t>(at)], 0);
    CFilelistRequestDlg viewer(core::MakePath(m_util, name));
    (void)viewer.DoModal();
    if (viewer.Result().size() > 1)
        SetText(kNames, viewer.Result());
    // The address from the name: the part before its first '.', the first three '_' as ':', '/' and '.'.
    std::string address = name.substr(0, name.find('.'));
    const char marks[] = {':', '/', '.'};
    std::size_t from = 0;
    for (const char mark : marks) {
        const std::size_t under = address.find('_', from);
        if (under == std::string::npos)
            break;
        address[under] = mark;
        from = under + 1;
    }
    SetText(kAddress, address);
    UpdateAddressInfo();
}

void CFileRequestDlg::OnDeleteFileList()
{
    const int at = ui::ListBox(*this, kFileLists).CurSel();
    if (at < 0 || at >= static_cast<int>(m_file_lists.size()))
        return;
    const std::string path = core::MakePath(m_util, Field(m_file_lists[static_cast<std::size_t>(at)], 0));
    if (core::ShowMessage("DY_REALLYDEL", path) != ui::kIdYes)
        return;
    (void)platform::win::DeleteFile(path);
    FillFileLists();
}

void CFileRequestDlg::OnOK()
{
    if (!MailerStatus().MailerBusy() && !m_systems.empty() && core::ShowMessage("DY_DORESCAN") == ui::kIdYes) {
        core::ShowNotice2("Rescanning mailer queue...", "Сканирование очереди мэйлера...", kNoticeMs);
        MailerStatus().RescanQueue();
    }
    Close();
}

void CFileRequestDlg::OnCancel()
{
    Close();
}

void CFileRequestDlg::Close()
{
    core::SaveDialogPos(Key(), this);
    EndDialog(kExit);
}

void CFileRequestDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CFileRequestDlg::OnPaint(platform::ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

}  // namespace mailer

#include "mailer/freqdlg/file_list_import_dlg.h"

#include "core/address/address_resolution.h"
#include "core/address/address_text.h"
#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/text/text_trim.h"
#include "core/util/file_helpers.h"
#include "core/util/path_helpers.h"
#include "mailproc/bundles/unpack_archive.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = CFilelistImportDlg;

constexpr int kTranslated[] = {D::kPackedLabel, D::kExtract, D::kUnpackedLabel, D::kFileLabel, D::kAddressLabel,
                               D::kSearch,      D::kImport,  D::kCancel,        D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CFilelistImportDlg::Template, kTranslated};

constexpr const char* kFolderKey = "FilelistPath";

std::vector<std::string> FilesOf(const std::string& folder)
{
    core::CConfigList files;
    files.ListFiles(core::MakePath(folder, "*.*"));
    return files.Items();
}

void Fill(ui::Dialog& d, int id, const std::vector<std::string>& items)
{
    ui::ListBox list(d, id);
    list.ResetContent();
    for (const std::string& item : items)
        list.AddString(item);
}

}  // namespace

std::string StoredFileListPath(const std::string& util, int zone, int net, int node, int point)
{
    return core::MakePath(util, core::FormatAddressDir(zone, net, node, point) + ".filelist");
}

CFilelistImportDlg::CFilelistImportDlg(std::string base, std::string util)
    : Dialog(Template()), m_base(std::move(base)), m_util(std::move(util))
{
    On(kExtract, ui::Notify::Clicked, [this] { OnExtract(); });
    On(kPacked, ui::Notify::DoubleClicked, [this] { OnExtract(); });
    On(kBrowseFile, ui::Notify::Clicked, [this] { OnBrowseFile(); });
    On(kBrowseFolder, ui::Notify::Clicked, [this] { OnBrowseFolder(); });
    On(kSearch, ui::Notify::Clicked, [this] { OnSearch(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

std::string CFilelistImportDlg::WorkFolder() const
{
    return core::MakePath(core::MakePath(m_base, "tmp"), "flst");
}

bool CFilelistImportDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    m_folder = core::ProfileGetString(core::ProfileSection::Common, kFolderKey, core::InboundPath());
    SetText(kFolder, m_folder);
    ListPacked();
    return true;
}

void CFilelistImportDlg::ListPacked()
{
    m_packed = FilesOf(m_folder);
    Fill(*this, kPacked, m_packed);
}

void CFilelistImportDlg::EmptyWorkFolder() const
{
    if (pw::IsDirectory(WorkFolder()))
        core::RemoveFiles(core::MakePath(WorkFolder(), "*.*"), true);
}

void CFilelistImportDlg::OnExtract()
{
    const int at = ui::ListBox(*this, kPacked).CurSel();
    if (at < 0 || at >= static_cast<int>(m_packed.size()))
        return;
    (void)pw::CreateDirectoryPath(WorkFolder());
    EmptyWorkFolder();
    if (mailproc::UnpackArchive(core::MakePath(m_folder, m_packed[static_cast<std::size_t>(at)]), WorkFolder()) == 0)
        return;
    m_unpacked = FilesOf(WorkFolder());
    Fill(*this, kUnpacked, m_unpacked);
}

void CFilelistImportDlg::OnBrowseFile()
{
    ui::FileDialogRequest request;
    request.initial_dir = m_folder;
    if (const auto path = ui::RunFileDialog(request, this))
        SetText(kFilePath, *path);
}

void CFilelistImportDlg::OnBrowseFolder()
{
    const auto folder = ui::ChooseFolderDialog("", this, m_folder);
    if (!folder)
        return;
    m_folder = *folder;
    SetText(kFolder, m_folder);
    core::ProfileWriteString(core::ProfileSection::Common, kFolderKey, m_folder, false);
    ListPacked();
}

void CFilelistImportDlg::OnSearch()
{
    const std::string entry = core::Trimmed(Text(kAddress));
    std::string address;
    std::string info;
    int error = 0;
    if (core::ResolveAddress(entry, address, info, true, true, false, &error, false, false) != 0)
        SetText(kAddress, address);
    else if (error != core::kResolveChoiceCancelled)
        (void)core::ShowMessage("E_CANBCFA", entry);
}

void CFilelistImportDlg::OnOK()
{
    const std::string typed = core::Trimmed(Text(kFilePath));
    const int at = ui::ListBox(*this, kUnpacked).CurSel();
    const bool chosen = at >= 0 && at < static_cast<int>(m_unpacked.size());
    if (!typed.empty() && chosen) {
        (void)core::ShowMessage("E_BOTHDAEX");
        return;
    }
    if (typed.empty() && !chosen)
        return;
    const std::string entry = core::Trimmed(Text(kAddress));
    int zone = 0;
    int net = 0;
    int node = 0;
    int point = 0;
    if (core::ParseAddress(entry, zone, net, &node, &point) < 3) {
        (void)core::ShowMessage("E_NOT_FCOR", entry);
        return;
    }
    const std::string source = chosen ? core::MakePath(WorkFolder(), m_unpacked[static_cast<std::size_t>(at)]) : typed;
    const std::string target = StoredFileListPath(m_util, zone, net, node, point);
    (void)pw::CreateDirectoryPath(m_util);
    if (pw::CopyFile(source, target, false) != pw::FileError::None) {
        (void)core::ShowMessage("E_FILERROR");
        return;
    }
    EmptyWorkFolder();
    EndDialog(kImport);
}

void CFilelistImportDlg::OnCancel()
{
    EmptyWorkFolder();
    EndDialog(kCancel);
}

}  // namespace mailer

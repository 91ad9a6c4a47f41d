#include "mailproc/tic/hatch_dlg.h"

#include <optional>

#include "core/address/address_text.h"
#include "core/address/fido_address.h"
#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/notices.h"
#include "core/settings/base_paths.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "mailproc/bundles/unpack_archive.h"
#include "mailproc/tic/tic_echoes.h"
#include "mailproc/tic/tic_hatch.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_status.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/folder_tree.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = CHatchDlg;

constexpr int kTranslated[] = {D::kFileLabel,     D::kEchoesLabel, D::kDescriptionLabel,
                               D::kReplacesLabel, D::kMagicLabel,  D::kDeleteAfter,
                               D::kImport,        D::kSend,        D::kCancel};
const platform::ui::TemplateRegistration kRegistration{&CHatchDlg::Template, kTranslated};
constexpr std::size_t kMaxDizSize = 64 * 1024;

struct Address
{
    int zone = 0, net = 0, node = 0, point = 0;
};

std::optional<Address> Parse(std::string_view text)
{
    Address a;
    if (core::ParseAddress(text, a.zone, a.net, &a.node, &a.point) < 3)
        return std::nullopt;
    return a;
}

// The folder of a path, resolved, for comparing with the echo's folder.
std::string RealFolder(std::string_view path)
{
    return pw::RealSystemPath(path);
}

}  // namespace

std::string HatchDescription(std::string_view text)
{
    std::string out = core::Trimmed(text);
    for (std::size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at + 2))
        out.replace(at, 2, ". ");
    return out;
}

std::string DizDescription(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // the CR of a CR LF: the LF gives the blank
        out.push_back(text[i] == '\r' || text[i] == '\n' ? ' ' : text[i]);
    }
    return core::Trimmed(out);
}

CHatchDlg::CHatchDlg() : Dialog(Template())
{
    On(kBrowse, ui::Notify::Clicked, [this] { OnBrowse(); });
    On(kImport, ui::Notify::Clicked, [this] { OnImport(); });
}

bool CHatchDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox echoes(*this, kEchoes);
    echoes.SetTabStops({50, 90, 180, 400, 1900});
    for (const std::string& line : TicEchoesCopy())
        echoes.AddString(line);
    return true;
}

void CHatchDlg::OnBrowse()
{
    ui::FileDialogRequest request;
    request.file_name = Text(kFile);
    if (const std::optional<std::string> path = ui::RunFileDialog(request, this))
        SetText(kFile, *path);
}

void CHatchDlg::OnImport()
{
    const std::string file = Text(kFile);
    if (file.empty()) {
        (void)core::ShowMessage("W_NOFFFD");
        return;
    }
    const std::string folder = core::MakePath(core::BasePath(), kImportFolder);
    (void)pw::RemoveFolderTree(folder);
    (void)pw::CreateDirectoryPath(folder);
    if (UnpackArchive(file, folder) != 1) {
        (void)core::ShowMessage("E_EXTFAD", file);
    } else {
        const std::vector<pw::FoundFile> diz = pw::FindFiles(core::MakePath(folder, "file_id.diz"));
        std::string text;
        if (diz.empty() ||
            pw::ReadWholeFile(core::MakePath(folder, diz.front().name), text, kMaxDizSize) != pw::FileError::None)
            (void)core::ShowMessage("W_NOFIDDF");
        else
            SetText(kDescription, DizDescription(text));
    }
    (void)pw::RemoveFolderTree(folder);
}

void CHatchDlg::OnOK()
{
    const int selected = ui::ListBox(*this, kEchoes).CurSel();
    if (selected < 0) {
        (void)core::ShowMessage("E_ETMBSEC");
        return;
    }
    const std::string file = Text(kFile);
    if (file.size() <= 1) {
        (void)core::ShowMessage("E_NOFILEGIVEN");
        return;
    }
    const TicEcho echo = SplitTicEchoLine(ui::ListBox(*this, kEchoes).Text(selected));
    const std::string description = HatchDescription(Text(kDescription));

    // The file belongs in the echo's folder; the user may have it copied there.
    const std::string folder = RealFolder(echo.directory);
    if (folder.empty() || RealFolder(core::GetDirPart(file)) != folder) {
        if (core::ShowMessage("DY_STFBCTDA") == ui::kIdYes &&
            pw::CopyFile(file, core::MakePath(echo.directory, core::GetFileNamePart(file)), false) !=
                pw::FileError::None)
            (void)core::ShowMessage("E_CTFF");
    }

    const std::optional<Address> uplink = Parse(echo.uplink);
    if (!uplink) {
        (void)core::ShowMessage("E_INVALUPL");
        return;
    }
    std::string own_address, password;
    core::CFidoAddress boss(echo.uplink);
    (void)boss.GetDialData(nullptr, nullptr, &own_address, &password);
    const std::optional<Address> own = Parse(own_address);
    if (!own) {
        (void)core::ShowMessage("E_INVALUPO");
        return;
    }

    HatchRequest request;
    request.uplink_zone = uplink->zone, request.uplink_net = uplink->net;
    request.uplink_node = uplink->node, request.uplink_point = uplink->point;
    request.own_zone = own->zone, request.own_net = own->net, request.own_node = own->node;
    request.own_point = own->point;
    request.file_path = file;
    request.password = password;
    request.description = description;
    request.area = echo.tag;
    request.delete_after_sending = GetCheck(kDeleteAfter) != 0;
    request.replaces = Text(kReplaces);
    request.magic = Text(kMagic);
    const int done = HatchTic(request);
    core::ShowNotice(done ? "Done" : "Failed !", kNoticeMs);
    EndDialog(ui::kIdOk);
}

}  // namespace mailproc

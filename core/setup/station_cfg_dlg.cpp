#include "core/setup/station_cfg_dlg.h"

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/setup/station_code_pages.h"
#include "core/setup/station_identity.h"
#include "core/text/text_splitters.h"
#include "core/text/text_trim.h"
#include "core/ui_helpers/choose_folder.h"
#include "core/util/path_helpers.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace core {
namespace {

using Dlg = CStationCfgDlg;

constexpr int kTranslated[] = {
    Dlg::kFirstNameLabel,
    Dlg::kSecondNameLabel,
    Dlg::kSystemNameLabel,
    Dlg::kLocationLabel,
    Dlg::kTelephoneLabel,
    Dlg::kAliasesLabel,
    Dlg::kFoldersFrame,
    Dlg::kBasePathLabel,
    Dlg::kFollowRoot,
    Dlg::kMsgBasePathLabel,
    Dlg::kUtilPathLabel,
    Dlg::kNodelistPathLabel,
    Dlg::kInboundPathLabel,
    Dlg::kOutboundPathLabel,
    Dlg::kMultimedPathLabel,
    Dlg::kTicbasicPathLabel,
    Dlg::kCodePagesLabel,
    Dlg::kSave,
    Dlg::kCancel,
    Dlg::kHelp,
};
const platform::ui::TemplateRegistration kRegistration{&CStationCfgDlg::Template, kTranslated};

struct PersonalKey
{
    int control;
    const char* key;
};
constexpr PersonalKey kPersonal[] = {
    {Dlg::kFirstName, "FirstName"}, {Dlg::kSecondName, "SecondName"}, {Dlg::kSystemName, "SystemName"},
    {Dlg::kLocation, "Location"},   {Dlg::kTelephone, "Telephone"},   {Dlg::kAliases, "Aliases"},
};

}  // namespace

std::string FolderAfterRootChange(std::string_view root, std::string_view folder, std::string_view default_leaf,
                                  bool follow_root)
{
    if (folder.empty())
        return MakePath(root, default_leaf);
    if (!follow_root)
        return std::string(folder);
    const std::string trimmed = FolderWithoutTrailingSeparator(folder);
    return MakePath(root, platform::win::PathLeaf(trimmed));
}

std::string FolderWithoutTrailingSeparator(std::string_view folder)
{
    if (folder.size() > 1 && platform::win::IsPathSeparator(folder.back()))
        folder.remove_suffix(1);
    return std::string(folder);
}

CStationCfgDlg::CStationCfgDlg() : Dialog(Template())
{
    using platform::ui::Notify;
    On(kBasePath, Notify::Changed, [this] { RootChanged(); });
    for (const Folder& folder : kFolders)
        On(folder.chooser, Notify::Clicked, [this, &folder] { ChooseFolderFor(folder); });
    WireHelp(*this, kHelp, kHelpContext);
}

bool CStationCfgDlg::OnInitDialog()
{
    TranslateDialog(*this, Key(), kTranslated);
    for (const PersonalKey& p : kPersonal)
        SetText(p.control, ProfileGetString(ProfileSection::Common, p.key, ""));
    const std::string home = DataDirectory();
    for (const Folder& folder : kFolders)
        SetText(folder.control, ProfileGetString(ProfileSection::Common, folder.key, home));
    SetCheck(kFollowRoot, 1);
    SetText(kCodePages, CodePagePairText(platform::win::CurrentCodePages()));
    return true;
}

void CStationCfgDlg::RootChanged()
{
    const std::string root = Text(kBasePath);
    const bool follow = GetCheck(kFollowRoot) != 0;
    for (const Folder& folder : kFolders) {
        if (folder.control == kBasePath)
            continue;
        SetText(folder.control, FolderAfterRootChange(root, Text(folder.control), folder.leaf, follow));
    }
}

void CStationCfgDlg::ChooseFolderFor(const Folder& folder)
{
    std::string chosen;
    if (!ChooseFolder(chosen, this))
        return;
    SetText(folder.control, chosen);
    if (folder.control == kBasePath)
        RootChanged();
}

void CStationCfgDlg::OnOK()
{
    const platform::win::CodePage page = platform::win::CurrentCodePages().ansi;
    std::string values[std::size(kFolders)];
    for (std::size_t i = 0; i < std::size(kFolders); ++i) {
        values[i] = FolderWithoutTrailingSeparator(Text(kFolders[i].control));
        if (values[i].size() > kMaxFolderLength)
            values[i].resize(kMaxFolderLength);
        if (!platform::win::IsSpelledFolderName(values[i], page)) {
            (void)ShowMessage("E_FOLDERNAMECP", values[i], platform::win::CodePageName(page));
            SetFocus(kFolders[i].control);
            return;
        }
    }
    for (const std::string& folder : values)
        if (!folder.empty())
            (void)platform::win::CreateDirectoryPath(folder);
    SetUserNames(Text(kFirstName), Text(kSecondName));
    CConfigList aliases;
    SplitCommaList(Text(kAliases), aliases);
    SetAliasList(aliases);

    const UserNames names = CurrentUserNames();
    ProfileWriteString(ProfileSection::Common, "Aliases", Text(kAliases), false);
    for (std::size_t i = 0; i < std::size(kFolders); ++i)
        ProfileWriteString(ProfileSection::Common, kFolders[i].key, values[i], false);
    ProfileWriteString(ProfileSection::Common, "FirstName", names.first, false);
    ProfileWriteString(ProfileSection::Common, "SecondName", names.last, false);
    ProfileWriteString(ProfileSection::Common, "SystemName", Text(kSystemName), false);
    ProfileWriteString(ProfileSection::Common, "Location", Text(kLocation), false);
    ProfileWriteString(ProfileSection::Common, "Telephone", Text(kTelephone), false);
    // The run's folders are what was just written.
    LoadBasePaths(DataDirectory());
    EndDialog(platform::ui::kIdOk);
}

}  // namespace core

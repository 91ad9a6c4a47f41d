#pragma once
// "My System": the user's names, system data and aliases, and the work folders with the root folder that the
// others may follow; it shows the station's code pages too. A folder whose name the ANSI page cannot spell is
// refused on Save, before any folder is made.

#include <string>
#include <string_view>

#include "platform/ui/dialog.h"

namespace core {

// A work folder after the root folder changed: an empty one becomes root/default_leaf; a filled one, when the
// folders follow the root, becomes root/its last component; otherwise it stays.
std::string FolderAfterRootChange(std::string_view root, std::string_view folder, std::string_view default_leaf,
                                  bool follow_root);
// The folder as it is saved: one trailing separator removed (a lone "/" stays).
std::string FolderWithoutTrailingSeparator(std::string_view folder);

class CStationCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kBasePath = 1038,
        kMsgBasePath = 1039,
        kUtilPath = 1040,
        kInboundPath = 1042,
        kOutboundPath = 1045,
        kAliases = 1052,
        kSystemName = 1080,
        kNodelistPath = 1149,
        kMultimedPath = 1422,
        kTicbasicPath = 1423,
        kTelephone = 1616,
        kLocation = 1617,
        kFirstName = 1618,
        kSecondName = 1619,
        kChooseBase = 1690,  // "..." buttons 1690 to 1697, in the order of the folders above
        kFollowRoot = 1702,
        kFirstNameLabel = 2501,
        kSecondNameLabel,
        kSystemNameLabel,
        kLocationLabel,
        kTelephoneLabel,
        kAliasesLabel,
        kFoldersFrame,
        kBasePathLabel,
        kMsgBasePathLabel,
        kUtilPathLabel,
        kNodelistPathLabel,
        kInboundPathLabel,
        kOutboundPathLabel,
        kMultimedPathLabel,
        kTicbasicPathLabel,
        kCodePagesLabel,
        kCodePages,  // the station's code pages, shown only
    };
    static constexpr int kHelpContext = 3;

    struct Folder
    {
        int control;
        int chooser;
        const char* key;
        const char* leaf;  // under a new root when the field is empty; "" for the root itself
    };
    static constexpr Folder kFolders[] = {
        {kBasePath, 1690, "BasePath", ""},
        {kMsgBasePath, 1691, "MsgBasePath", "msgbase"},
        {kUtilPath, 1692, "UtilPath", "util"},
        {kNodelistPath, 1693, "NodelistPath", "nodelist"},
        {kInboundPath, 1694, "InboundPath", "inbound"},
        {kOutboundPath, 1695, "OutboundPath", "outbound"},
        {kMultimedPath, 1696, "MultimedPath", "multimed"},
        {kTicbasicPath, 1697, "TicbasicPath", "ticbasic"},
    };

    CStationCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void RootChanged();
    void ChooseFolderFor(const Folder& folder);
};

}  // namespace core

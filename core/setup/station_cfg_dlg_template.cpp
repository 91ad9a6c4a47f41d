// "My System"'s template: data only.
#include "core/setup/station_cfg_dlg.h"

namespace core {

const platform::ui::DialogTemplate& CStationCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        145,
        "Station configuration",
        "IDD_CFG_SYSTEM",
        {0, 0, 330, 290},
        {
            {Kind::Static, kFirstNameLabel, {8, 8, 70, 8}, "First name:"},
            {Kind::Edit, kFirstName, {80, 6, 110, 12}},
            {Kind::Static, kSecondNameLabel, {8, 24, 70, 8}, "Second name:"},
            {Kind::Edit, kSecondName, {80, 22, 110, 12}},
            {Kind::Static, kSystemNameLabel, {8, 40, 70, 8}, "System name:"},
            {Kind::Edit, kSystemName, {80, 38, 242, 12}},
            {Kind::Static, kLocationLabel, {8, 56, 70, 8}, "Location:"},
            {Kind::Edit, kLocation, {80, 54, 242, 12}},
            {Kind::Static, kCodePagesLabel, {196, 8, 126, 8}, "Code pages:"},
            {Kind::Static, kCodePages, {196, 24, 126, 8}},
            {Kind::Static, kTelephoneLabel, {8, 72, 70, 8}, "Telephone:"},
            {Kind::Edit, kTelephone, {80, 70, 110, 12}},
            {Kind::Static, kAliasesLabel, {8, 88, 70, 8}, "Aliases:"},
            {Kind::Edit, kAliases, {80, 86, 242, 12}},

            {Kind::GroupBox, kFoldersFrame, {6, 104, 318, 160}, "Folders"},
            {Kind::Static, kBasePathLabel, {12, 118, 66, 8}, "Base folder:"},
            {Kind::Edit, kBasePath, {80, 116, 214, 12}},
            {Kind::Button, 1690, {298, 116, 20, 12}, "..."},
            {Kind::Check, kFollowRoot, {80, 132, 214, 10}, "Use Base Folder as Root for others"},
            {Kind::Static, kMsgBasePathLabel, {12, 148, 66, 8}, "Message base:"},
            {Kind::Edit, kMsgBasePath, {80, 146, 214, 12}},
            {Kind::Button, 1691, {298, 146, 20, 12}, "..."},
            {Kind::Static, kUtilPathLabel, {12, 164, 66, 8}, "Utilities:"},
            {Kind::Edit, kUtilPath, {80, 162, 214, 12}},
            {Kind::Button, 1692, {298, 162, 20, 12}, "..."},
            {Kind::Static, kNodelistPathLabel, {12, 180, 66, 8}, "Nodelist:"},
            {Kind::Edit, kNodelistPath, {80, 178, 214, 12}},
            {Kind::Button, 1693, {298, 178, 20, 12}, "..."},
            {Kind::Static, kInboundPathLabel, {12, 196, 66, 8}, "Inbound:"},
            {Kind::Edit, kInboundPath, {80, 194, 214, 12}},
            {Kind::Button, 1694, {298, 194, 20, 12}, "..."},
            {Kind::Static, kOutboundPathLabel, {12, 212, 66, 8}, "Outbound:"},
            {Kind::Edit, kOutboundPath, {80, 210, 214, 12}},
            {Kind::Button, 1695, {298, 210, 20, 12}, "..."},
            {Kind::Static, kMultimedPathLabel, {12, 228, 66, 8}, "Multimedia:"},
            {Kind::Edit, kMultimedPath, {80, 226, 214, 12}},
            {Kind::Button, 1696, {298, 226, 20, 12}, "..."},
            {Kind::Static, kTicbasicPathLabel, {12, 244, 66, 8}, "File echoes:"},
            {Kind::Edit, kTicbasicPath, {80, 242, 214, 12}},
            {Kind::Button, 1697, {298, 242, 20, 12}, "..."},

            {Kind::Button, kSave, {158, 270, 52, 14}, "Save", style::Default},
            {Kind::Button, kCancel, {214, 270, 52, 14}, "Cancel"},
            {Kind::Button, kHelp, {270, 270, 52, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace core

// The echo list dialog's template: data only.
#include "mailproc/areafix/echo_filelist_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CEchoFilelistDlg::Template()
{
    using namespace platform::ui;
    using D = CEchoFilelistDlg;
    static const DialogTemplate t{
        262,
        "Echo filelist ",
        D::kDialogKey,
        {0, 0, 420, 276},
        {
            {Kind::Static, D::kBossLabel, {6, 6, 200, 8}, "Bosses:"},
            {Kind::ListBox, D::kBossList, {6, 16, 408, 52}, "", style::TabStops | style::VScroll},
            {Kind::Static, D::kEchoLabel, {6, 74, 200, 8}, "Echo conferences:"},
            {Kind::ListBox, D::kEchoList, {6, 84, 408, 138}, "", style::TabStops | style::VScroll},
            {Kind::Static,
             D::kHintLabel,
             {6, 226, 408, 8},
             "Change subscription with double-click   (O=current ordered, X=ordered from another BOSS)"},
            {Kind::Button, D::kRequestList, {6, 240, 100, 14}, "Request echofilelist"},
            {Kind::Button, D::kSendChanges, {110, 240, 100, 14}, "Send changes"},
            {Kind::Button, D::kSendComplete, {214, 240, 100, 14}, "Send complete"},
            {Kind::Button, D::kManualOrder, {318, 240, 96, 14}, "Manual Order"},
            {Kind::Button, D::kBossSetup, {6, 258, 100, 14}, "Boss Configuration"},
            {Kind::Button, D::kAreaSetup, {110, 258, 100, 14}, "Area Configuration"},
            {Kind::Button, D::kHelp, {214, 258, 100, 14}, "Help"},
            {Kind::Button, D::kExit, {318, 258, 96, 14}, "Exit", style::Default},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailproc

// The reader and editor options dialog's template: data only.
#include "reader/prefs/editor_cfg_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CEditorCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        148,
        "Editor configuration",
        "IDD_CFG_EDITOR",
        {0, 0, 380, 250},
        {
            {Kind::Check, kAutoscroll, {8, 8, 180, 10}, "Autoscroll subject list"},
            {Kind::Check, kStructured, {8, 20, 180, 10}, "Structured subject display"},
            {Kind::Check, kGoldedKeys, {8, 32, 180, 10}, "Golded compatible cursor keys"},
            {Kind::Check, kHideLeading, {8, 44, 180, 10}, "Hide leading empty lines"},
            {Kind::Check, kImmediateUpdate, {8, 56, 180, 10}, "Immediate message update"},
            {Kind::Check, kColored, {8, 68, 180, 10}, "Enable colered reader"},
            {Kind::Check, kAltColored, {8, 80, 180, 10}, "Enable alternate-colored quotes"},
            {Kind::Check, kLastAreaSelection, {8, 92, 180, 10}, "Display Area selection after last mail"},
            {Kind::Check, kRepeatQuote, {192, 8, 180, 10}, "Repeat quote after breaking line"},
            {Kind::Check, kMultiSpace, {192, 20, 180, 10}, "Multiselection in mail navigation with SPACE"},
            {Kind::Check, kNodelistPrefer, {192, 32, 180, 10}, "Preferable nodelist in sender location search"},
            {Kind::Check, kNetmailOrigin, {192, 44, 180, 10}, "Use ORIGIN in Netmail"},
            {Kind::Check, kClearTearline, {192, 56, 84, 10}, "clear TEARLINE:"},
            {Kind::Edit, kTearline, {278, 55, 94, 12}},
            {Kind::GroupBox, kAreaChangeFrame, {8, 108, 364, 40}, "One Area change show:"},
            {Kind::Radio, kFirstNonRead, {16, 120, 170, 10}, "First non-read mail", style::Group},
            {Kind::Radio, kLastRead, {16, 132, 170, 10}, "Last already read mail"},
            {Kind::Static, kMaxUueLabel, {8, 158, 300, 8}, "Max. number of UUE lines in one mail (10-1000 lines)"},
            {Kind::Edit, kMaxUueLines, {312, 156, 60, 12}},
            {Kind::Static, kEditorWidthLabel, {8, 176, 300, 8}, "Width of maileditor dialog window (20-100 chars)"},
            {Kind::Edit, kEditorWidth, {312, 174, 60, 12}},
            {Kind::Button, kOk, {156, 228, 68, 14}, "OK", style::Default},
            {Kind::Button, kCancel, {230, 228, 68, 14}, "Cancel"},
            {Kind::Button, kHelp, {304, 228, 68, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

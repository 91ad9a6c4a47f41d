// The script editor's template: data only.
#include "mailproc/scripts/script_editor_dlg.h"

namespace mailproc {

const std::array<CScriptEditorDlg::Assignment, 15>& CScriptEditorDlg::Assignments()
{
    static const std::array<Assignment, 15> table{{
        {"User1", 1173, 1176, 1242, "User Pushbutton 1:"},
        {"User2", 1177, 1180, 1243, "User Pushbutton 2:"},
        {"User3", 1178, 1181, 1244, "User Pushbutton 3:"},
        {"User4", 1179, 1182, 1245, "User Pushbutton 4:"},
        {"User5", 1199, 1200, 1246, "User Pushbutton 5:"},
        {"Func2", 1183, 1184, 1247, "Function Key 'F2'"},
        {"Func3", 1185, 1186, 1248, "Function Key 'F3'"},
        {"Func4", 1187, 1188, 1249, "Function Key 'F4'"},
        {"Func5", 1189, 1190, 1250, "Function Key 'F5'"},
        {"Func6", 1191, 1192, 1251, "Function Key 'F6'"},
        {"Func7", 1193, 1194, 1252, "Function Key 'F7'"},
        {"Func8", 1195, 1196, 1253, "Function Key 'F8'"},
        {"Func9", 1197, 1198, 1254, "Function Key 'F9'"},
        {"Func11", 1203, 1204, 1255, "Function Key 'F11'"},
        {"Func12", 1205, 1206, 1256, "Function Key 'F12'"},
    }};
    return table;
}

const platform::ui::DialogTemplate& CScriptEditorDlg::Template()
{
    using namespace platform::ui;
    using D = CScriptEditorDlg;
    static const DialogTemplate t = [] {
        std::vector<ControlTemplate> controls = {
            {Kind::Static, D::kScriptLabel, {6, 6, 34, 8}, "Script:"},
            {Kind::Static, D::kName, {42, 6, 170, 8}, "New script"},
            {Kind::Edit,
             D::kText,
             {6, 18, 206, 160},
             "",
             style::MultiLine | style::WantReturn | style::VScroll | style::HScroll},
            {Kind::Static, D::kPaletteLabel, {6, 184, 100, 8}, "Commands:"},
            {Kind::ListBox, D::kPalette, {6, 194, 206, 80}, "", style::VScroll | style::HScroll},
            {Kind::Button, D::kLoad, {6, 280, 60, 14}, "Load"},
            {Kind::Button, D::kSaveScript, {70, 280, 60, 14}, "Save"},
            {Kind::Static, D::kAssignmentsLabel, {220, 6, 120, 8}, "Assignments:"},
        };
        int y = 18;
        for (const Assignment& a : Assignments()) {
            controls.push_back({Kind::Static, a.label, {220, y + 2, 88, 8}, a.text});
            controls.push_back({Kind::Edit, a.edit, {310, y, 126, 12}});
            controls.push_back({Kind::Button, a.button, {438, y, 16, 12}, "..."});
            y += 16;
        }
        controls.push_back({Kind::Button, D::kSaveAssignments, {278, 280, 56, 14}, "Save", style::Default});
        controls.push_back({Kind::Button, D::kCancel, {338, 280, 56, 14}, "Cancel"});
        controls.push_back({Kind::Button, D::kHelp, {398, 280, 56, 14}, "Help"});
        return DialogTemplate{
            0, "Script editor", D::kDialogKey, {0, 0, 460, 300}, std::move(controls), dialog_style::CenterOnDesktop};
    }();
    return t;
}

}  // namespace mailproc

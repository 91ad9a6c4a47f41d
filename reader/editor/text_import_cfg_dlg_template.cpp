// The text import dialog's template: data only.
#include "reader/editor/text_import_cfg_dlg.h"

#include <string>

namespace reader {

const platform::ui::DialogTemplate& CTextImportCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t = [] {
        DialogTemplate d{190, "Text template import config", "IDD_TEXT_IMPORT", {0, 0, 340, 226},
                         {},  dialog_style::CenterOnDesktop};
        d.controls.push_back({Kind::Static, kFileLabel, {40, 6, 200, 8}, "File to insert:"});
        d.controls.push_back({Kind::Static, kDosLabel, {262, 6, 72, 8}, "DOS / WIN"});
        for (int row = 0; row < 10; ++row) {
            const int y = 18 + row * 18;
            const std::string label = "Alt-" + std::to_string(RowDigit(row));
            d.controls.push_back({Kind::Static, kRowLabel1 + row, {8, y + 2, 30, 8}, label});
            d.controls.push_back({Kind::Edit, FileId(row), {40, y, 196, 12}});
            d.controls.push_back({Kind::Button, kBrowse1 + row, {238, y, 16, 12}, "..."});
            d.controls.push_back({Kind::Radio, kDos1 + row, {262, y + 1, 34, 10}, "DOS", style::Group});
            d.controls.push_back({Kind::Radio, kWin1 + row, {298, y + 1, 36, 10}, "WIN"});
        }
        d.controls.push_back({Kind::Button, kSave, {104, 204, 60, 14}, "Save", style::Default | style::Group});
        d.controls.push_back({Kind::Button, kCancel, {170, 204, 60, 14}, "Cancel"});
        d.controls.push_back({Kind::Button, kHelp, {236, 204, 60, 14}, "Help"});
        return d;
    }();
    return t;
}

}  // namespace reader

// The transfer list editor's template: data only.
#include "reader/mailops/xfer_files_edit_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CXferFilesEditDlg::Template()
{
    using namespace platform::ui;
    using D = CXferFilesEditDlg;
    static const DialogTemplate t{206,
                                  "Change files to transfer",
                                  D::kDialogKey,
                                  {0, 0, 320, 180},
                                  {
                                      {Kind::Edit,
                                       D::kFiles,
                                       {6, 6, 308, 146},
                                       "",
                                       style::MultiLine | style::WantReturn | style::VScroll | style::HScroll},
                                      {Kind::Button, D::kOk, {6, 160, 60, 14}, "OK", style::Default},
                                      {Kind::Button, D::kCancel, {70, 160, 60, 14}, "Cancel"},
                                      {Kind::Button, D::kHelp, {254, 160, 60, 14}, "Help"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

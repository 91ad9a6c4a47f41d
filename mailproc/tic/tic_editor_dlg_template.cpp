// The TIC editor's template: data only.
#include "mailproc/tic/tic_editor_dlg.h"

namespace mailproc {

const platform::ui::DialogTemplate& CTicEditorDlg::Template()
{
    using namespace platform::ui;
    using D = CTicEditorDlg;
    static const DialogTemplate t{251,
                                  "TIC Editor",
                                  D::kDialogKey,
                                  {0, 0, 380, 222},
                                  {
                                      {Kind::ListBox, D::kFiles, {6, 6, 90, 190}, "", style::VScroll},
                                      {Kind::Edit,
                                       D::kText,
                                       {102, 6, 272, 190},
                                       "",
                                       style::MultiLine | style::WantReturn | style::VScroll | style::HScroll},
                                      {Kind::Button, D::kDelete, {6, 202, 90, 14}, "Delete TIC file"},
                                      {Kind::Button, D::kClose, {318, 202, 56, 14}, "Close", style::Default},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailproc

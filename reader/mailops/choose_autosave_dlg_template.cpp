// The auto-save area choice's template: data only.
#include "reader/mailops/choose_autosave_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CChooseAutosaveDlg::Template()
{
    using namespace platform::ui;
    using D = CChooseAutosaveDlg;
    static const DialogTemplate t{141,
                                  "Please  select a autosave area to save message to",
                                  D::kDialogKey,
                                  {0, 0, 260, 180},
                                  {
                                      {Kind::ListBox, D::kList, {6, 6, 248, 124}, "", style::VScroll | style::HScroll},
                                      {Kind::Edit, D::kName, {6, 138, 184, 12}},
                                      {Kind::Button, D::kCreate, {194, 137, 60, 14}, "Create"},
                                      {Kind::Button, D::kOk, {6, 160, 60, 14}, "OK", style::Default},
                                      {Kind::Button, D::kCancel, {70, 160, 60, 14}, "Cancel"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

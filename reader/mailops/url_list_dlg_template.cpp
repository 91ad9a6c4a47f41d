// The found Internet addresses: the template, data only.
#include "reader/mailops/url_list_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CUrlListDlg::Template()
{
    using namespace platform::ui;
    using D = CUrlListDlg;
    static const DialogTemplate t{146,
                                  "Internet adresses found in mailtext:",
                                  D::kDialogKey,
                                  {0, 0, 260, 150},
                                  {
                                      {Kind::ListBox, D::kList, {6, 6, 248, 96}, "", style::VScroll | style::HScroll},
                                      {Kind::Static, D::kAddressLabel, {6, 110, 40, 8}, "Address:"},
                                      {Kind::Edit, D::kAddress, {48, 108, 206, 12}},
                                      {Kind::Button, D::kUse, {6, 130, 80, 14}, "Use to address", style::Default},
                                      {Kind::Button, D::kCancel, {194, 130, 60, 14}, "Cancel"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

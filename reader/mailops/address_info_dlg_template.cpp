// The address information's template: data only.
#include "reader/mailops/address_info_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CAddressInfoDlg::Template()
{
    using namespace platform::ui;
    using D = CAddressInfoDlg;
    static const DialogTemplate t{147,
                                  "Address info",
                                  D::kDialogKey,
                                  {0, 0, 300, 140},
                                  {
                                      {Kind::Static, D::kEntryLabel, {6, 8, 60, 8}, "Fido/Name:"},
                                      {Kind::Edit, D::kEntry, {68, 6, 226, 12}},
                                      {Kind::Static, D::kNameLabel, {6, 26, 60, 8}, "Name:"},
                                      {Kind::Edit, D::kName, {68, 24, 226, 12}, "", style::ReadOnly},
                                      {Kind::Static, D::kBbsLabel, {6, 42, 60, 8}, "BBS:"},
                                      {Kind::Edit, D::kBbs, {68, 40, 226, 12}, "", style::ReadOnly},
                                      {Kind::Static, D::kLocationLabel, {6, 58, 60, 8}, "Location:"},
                                      {Kind::Edit, D::kLocation, {68, 56, 226, 12}, "", style::ReadOnly},
                                      {Kind::Static, D::kInfoLabel, {6, 74, 60, 8}, "Info:"},
                                      {Kind::Edit, D::kInfo, {68, 72, 226, 12}, "", style::ReadOnly},
                                      {Kind::Static, D::kTimeLabel, {6, 90, 60, 8}, "Time to call:"},
                                      {Kind::Edit, D::kTime, {68, 88, 226, 12}, "", style::ReadOnly},
                                      {Kind::Button, D::kSearch, {6, 118, 60, 14}, "Search", style::Default},
                                      {Kind::Button, D::kPatternSearch, {70, 118, 76, 14}, "Pattern search"},
                                      {Kind::Button, D::kHelp, {170, 118, 60, 14}, "Help"},
                                      {Kind::Button, D::kClose, {234, 118, 60, 14}, "Close"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

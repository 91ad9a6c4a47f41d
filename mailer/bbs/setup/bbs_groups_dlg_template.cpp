// The security level setup's template: data only.
#include "mailer/bbs/setup/bbs_groups_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CBbsGroupsDlg::Template()
{
    using namespace platform::ui;
    using D = CBbsGroupsDlg;
    static const DialogTemplate t{269,
                                  "Security Levels Setup",
                                  D::kDialogKey,
                                  {0, 0, 300, 200},
                                  {
                                      {Kind::Static, D::kListLabel, {6, 6, 200, 8}, "Available Security Levels:"},
                                      {Kind::ListBox, D::kList, {6, 16, 288, 96}, "", style::TabStops | style::VScroll},
                                      {Kind::Static, D::kLevelLabel, {6, 122, 70, 8}, "Level"},
                                      {Kind::Edit, D::kLevel, {80, 120, 40, 12}},
                                      {Kind::Static, D::kMinutesLabel, {6, 138, 70, 8}, "Online Time:"},
                                      {Kind::Edit, D::kMinutes, {80, 136, 40, 12}},
                                      {Kind::Static, D::kMinutesUnit, {124, 138, 60, 8}, "minutes"},
                                      {Kind::Static, D::kCommentLabel, {6, 154, 70, 8}, "Comment:"},
                                      {Kind::Edit, D::kComment, {80, 152, 214, 12}},
                                      {Kind::Button, D::kAdd, {6, 180, 44, 14}, "Add"},
                                      {Kind::Button, D::kSet, {54, 180, 44, 14}, "Set"},
                                      {Kind::Button, D::kDelete, {102, 180, 44, 14}, "Delete"},
                                      {Kind::Button, D::kHelp, {154, 180, 44, 14}, "Help"},
                                      {Kind::Button, D::kCancel, {202, 180, 44, 14}, "Cancel"},
                                      {Kind::Button, D::kOk, {250, 180, 44, 14}, "OK", style::Default},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer

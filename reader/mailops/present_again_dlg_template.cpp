// The templates of the present-again question and the file-exists prompt: data only.
#include "reader/mailops/present_again_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CPresentAgainDlg::Template()
{
    using namespace platform::ui;
    using D = CPresentAgainDlg;
    static const DialogTemplate t{
        143,
        "Present again",
        D::kDialogKey,
        {0, 0, 210, 96},
        {
            {Kind::Static, D::kInLabel, {6, 8, 20, 8}, "In "},
            {Kind::Edit, D::kDays, {28, 6, 30, 12}},
            {Kind::Static, D::kDaysLabel, {62, 8, 60, 8}, "day(s)"},
            {Kind::Button, D::kUseSpecified, {128, 5, 76, 14}, "Use specified", style::Default},
            {Kind::Button, D::kOneDay, {6, 28, 46, 14}, "1 day"},
            {Kind::Button, D::kTwoDays, {56, 28, 46, 14}, "2 days"},
            {Kind::Button, D::kFiveDays, {106, 28, 46, 14}, "5 days"},
            {Kind::Button, D::kFourteenDays, {156, 28, 48, 14}, "14 days"},
            {Kind::Button, D::kDefault, {6, 76, 60, 14}, "Default"},
            {Kind::Button, D::kCancel, {144, 76, 60, 14}, "Cancel"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

const platform::ui::DialogTemplate& CChooseSaveDlg::Template()
{
    using namespace platform::ui;
    using D = CChooseSaveDlg;
    static const DialogTemplate t{144,
                                  "File already exists:",
                                  D::kDialogKey,
                                  {0, 0, 240, 52},
                                  {
                                      {Kind::Static, D::kPath, {6, 6, 228, 16}},
                                      {Kind::Button, D::kAppend, {6, 32, 70, 14}, "append", style::Default},
                                      {Kind::Button, D::kOverwrite, {85, 32, 70, 14}, "overwrite"},
                                      {Kind::Button, D::kCancel, {164, 32, 70, 14}, "cancel"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

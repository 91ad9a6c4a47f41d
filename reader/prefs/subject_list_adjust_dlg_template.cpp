// The subject column dialog's template: data only.
#include "reader/prefs/subject_list_adjust_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CSubjectListAdjustDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{239,
                                  "Subject window adjustment",
                                  "IDD_ADJUST_SUBJ_LIST",
                                  {0, 0, 300, 120},
                                  {
                                      {Kind::Static, kRecipientLabel, {8, 8, 284, 8}, "Recipient column:"},
                                      {Kind::TrackBar, kRecipient, {8, 18, 284, 18}},
                                      {Kind::Static, kSubjectLabel, {8, 40, 284, 8}, "Subject column:"},
                                      {Kind::TrackBar, kSubject, {8, 50, 284, 18}},
                                      {Kind::Static, kSizeLabel, {8, 72, 284, 8}, "Number and size column:"},
                                      {Kind::TrackBar, kSize, {8, 82, 284, 18}},
                                      {Kind::Button, kSave, {150, 102, 68, 14}, "Save", style::Default},
                                      {Kind::Button, kCancel, {224, 102, 68, 14}, "Cancel"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

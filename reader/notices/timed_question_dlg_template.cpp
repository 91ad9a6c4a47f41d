// The timed question box's template: data only.
#include "reader/notices/timed_question_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CTimedQuestionDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{224,
                                  "",
                                  "",
                                  {0, 0, 220, 62},
                                  {
                                      {Kind::Static, kMessage, {8, 8, 204, 30}, "Message", style::Center},
                                      {Kind::Button, kFirst, {30, 42, 70, 14}, "OK", style::Default},
                                      {Kind::Button, kSecond, {120, 42, 70, 14}, "Cancel"},
                                  },
                                  dialog_style::NoCaption | dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

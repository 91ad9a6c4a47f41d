// The About box's template: data only. Its size follows its picture when it opens.
#include "reader/about/about_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CAboutDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{kTemplateId,
                                  "About Vesk",
                                  kDialogKey,
                                  {0, 0, 200, 120},
                                  {
                                      {Kind::Bitmap, kPicture, {0, 0, 200, 120}},
                                      {Kind::Bitmap, kEmblem, {20, 17, 32, 32}},
                                  }};
    return t;
}

}  // namespace reader

// The notice window's template: data only (a caption and no controls).
#include "reader/notices/notice_wnd.h"

namespace reader {

const platform::ui::DialogTemplate& CNoticeWnd::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{168, "Title", "", {0, 0, 200, 1}, {}, dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

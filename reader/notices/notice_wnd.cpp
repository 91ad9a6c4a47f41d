#include "reader/notices/notice_wnd.h"

#include <algorithm>

namespace reader {

CNoticeWnd::CNoticeWnd() : Dialog(Template())
{
    OnTimer(kCloseTimer, [this] {
        KillTimer(kCloseTimer);
        OnCancel();
    });
}

bool CNoticeWnd::OnInitDialog()
{
    if (!text.empty())
        SetCaption(text);
    CenterWindow();
    SetTimer(kCloseTimer, std::max(0, lifetime_ms) + kExtraMs);
    return true;
}

}  // namespace reader

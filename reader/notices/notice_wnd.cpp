#include "reader/notices/notice_wnd.h"

#include <algorithm>

#include "platform/ui/template_registry.h"

namespace reader {

namespace {
const platform::ui::TemplateRegistration kRegistration{&CNoticeWnd::Template};
}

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

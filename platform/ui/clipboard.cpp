#include "platform/ui/clipboard.h"

#include "platform/ui/backend.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui {

void SetClipboardText(std::string_view ansi)
{
    RunOnUiThread([&] { CurrentBackend().SetClipboardText(ansi); });
}

std::string ClipboardText()
{
    return RunOnUiThread([] { return CurrentBackend().ClipboardText(); });
}

}  // namespace platform::ui

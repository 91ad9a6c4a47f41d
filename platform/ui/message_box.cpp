#include "platform/ui/message_box.h"

#include <string>

#include "platform/ui/backend.h"
#include "platform/ui/scripts.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui {

int ShowMessageBox(std::string_view text, std::string_view caption, unsigned style)
{
    const bool on_ui = IsUiThread();
    return RunOnUiThread([&] {
        testing::BoxCall call{std::string(caption), std::string(text), style, 0, on_ui};
        if (auto scripted = scripts::TakeBoxAnswer(call))
            call.answer = *scripted;
        else
            call.answer = CurrentBackend().MessageBox(text, caption, style);
        scripts::LogBox(call);
        return call.answer;
    });
}

void MessageBeep()
{
    RunOnUiThread([] {
        scripts::LogBeep();
        CurrentBackend().Beep();
    });
}

}  // namespace platform::ui

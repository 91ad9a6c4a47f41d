#include "platform/ui/text_metrics.h"

#include "platform/ui/backend.h"
#include "platform/ui/ui_thread.h"

namespace platform::ui {

Size MeasureText(const FontSpec& font, std::string_view text)
{
    return RunOnUiThread([&] { return CurrentBackend().MeasureText(font, text); });
}

}  // namespace platform::ui

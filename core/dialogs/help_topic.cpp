#include "core/dialogs/help_topic.h"

#include <string>

#include "core/logs/mailer_log.h"
#include "core/settings/base_paths.h"
#include "platform/ui/dialog.h"
#include "platform/win/help.h"

namespace core {

void ShowHelpTopic(int topic)
{
    static const bool hooked = [] {
        platform::win::SetHelpNoteHook([](const std::string& note) {
            std::string line(1, kMailerLogOnly);
            MailerLogLine(line + note);
        });
        return true;
    }();
    (void)hooked;
    (void)platform::win::OpenHelpTopic(topic, BasePath());
}

void WireHelp(platform::ui::Dialog& dialog, int help_button, int topic)
{
    namespace ui = platform::ui;
    dialog.On(help_button, ui::Notify::Clicked, [topic] { ShowHelpTopic(topic); });
    dialog.SetAccelerators({{ui::key::F1, 0, help_button}});
}

}  // namespace core

#include "core/dialogs/help_topic.h"

#include <mutex>
#include <string>
#include <utility>

#include "core/logs/mailer_log.h"
#include "core/settings/base_paths.h"
#include "platform/ui/dialog.h"
#include "platform/win/help.h"

namespace core {

namespace {

std::mutex g_hook_lock;
std::function<void(int)> g_topic_hook;

}  // namespace

void ShowHelpTopic(int topic)
{
    std::function<void(int)> hook;
    {
        std::lock_guard guard(g_hook_lock);
        hook = g_topic_hook;
    }
    if (hook) {
        hook(topic);
        return;
    }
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

bool HelpPageInstalled(int topic)
{
    return !platform::win::InstalledHelpPage(topic, BasePath()).empty();
}

void WireHelp(platform::ui::Dialog& dialog, int help_button, int topic)
{
    namespace ui = platform::ui;
    dialog.On(help_button, ui::Notify::Clicked, [topic] { ShowHelpTopic(topic); });
    dialog.SetAccelerators({{ui::key::F1, 0, help_button}});
}

void SetHelpTopicHook(std::function<void(int topic)> hook)
{
    std::lock_guard guard(g_hook_lock);
    g_topic_hook = std::move(hook);
}

}  // namespace core

#include "core/dialogs/language_setting.h"

#include <mutex>
#include <vector>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"

namespace core {

namespace {

std::mutex g_lock;
std::function<void(int)> g_main_hook;
std::vector<std::function<void()>> g_windows;

}  // namespace

void LoadLanguageSetting()
{
    std::string value = ProfileGetString(ProfileSection::Common, "Language", "");
    if (value.empty()) {
        value = "English";
        ProfileWriteString(ProfileSection::Common, "Language", value, false);
    }
    if (value == "English")
        SetUiLanguage(kLangEnglish);
    else if (value == "German")
        SetUiLanguage(kLangGerman);
    else if (value == "Russian")
        SetUiLanguage(kLangRussian);
    const int language = UiLanguage();
    LoadLanguageTable(language);
    std::function<void(int)> hook;
    {
        std::lock_guard lock(g_lock);
        hook = g_main_hook;
    }
    if (hook)
        hook(language);
}

void SetMainWindowLanguageHook(std::function<void(int language)> hook)
{
    std::lock_guard lock(g_lock);
    g_main_hook = std::move(hook);
}

void RelocalizeWindows()
{
    std::vector<std::function<void()>> windows;
    {
        std::lock_guard lock(g_lock);
        windows = g_windows;
    }
    for (auto& localize : windows)
        localize();
}

void RegisterLongLivedWindow(std::function<void()> localize)
{
    std::lock_guard lock(g_lock);
    g_windows.push_back(std::move(localize));
}

void ClearLongLivedWindows()
{
    std::lock_guard lock(g_lock);
    g_windows.clear();
}

}  // namespace core

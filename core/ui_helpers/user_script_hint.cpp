#include "core/ui_helpers/user_script_hint.h"

#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"

namespace core {

std::string GetUserScriptHint(int n)
{
    const std::string script = ProfileGetString(ProfileSection::Scripts, "User" + std::to_string(n), "");
    if (script.size() < 2)
        return LangText2("Script not defined", "Скрипт не задан");
    std::string name = GetFileNamePart(script);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return LangText2("L - ", "Л - ") + name + LangText2("\r\nR - Scripts setup", "\r\nП - Настройка скриптов");
}

}  // namespace core

#include "core/lang/ui_language.h"

#include <atomic>

#include "platform/win/code_page.h"

namespace core {

namespace {
std::atomic<int> g_language{kLangEnglish};
}

int UiLanguage()
{
    return g_language;
}
void SetUiLanguage(int language)
{
    g_language = language;
}

std::string AnsiText(std::string_view utf8)
{
    return platform::win::FromUtf8(utf8, platform::win::CurrentCodePages().ansi);
}

std::string LangText2(std::string_view english, std::string_view russian)
{
    return AnsiText(UiLanguage() == kLangRussian ? russian : english);
}

std::string LangText3(std::string_view german, std::string_view english, std::string_view russian)
{
    switch (UiLanguage()) {
    case kLangGerman: return AnsiText(german);
    case kLangRussian: return AnsiText(russian);
    default: return AnsiText(english);
    }
}

}  // namespace core

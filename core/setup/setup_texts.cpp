#include "core/setup/setup_texts.h"

#include "core/lang/ui_language.h"
#include "core/setup/quick_setup_rules.h"
#include "platform/ui/message_box.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"

namespace core {
namespace {

// The start-up texts come from the table of the locale, not from the UI language, which is not read yet.
std::string LocaleText(std::string_view english, std::string_view german, std::string_view russian)
{
    const int language = LanguageForCountry(platform::win::CountryCode());
    const std::string_view text = language == kLangRussian ? russian : language == kLangGerman ? german : english;
    return AnsiText(text);
}

}  // namespace

std::string AlreadyRunningText()
{
    return LocaleText("Vesk already is running", "Vesk already is running!", "Vesk уже запущен!");
}

std::string NoProfileText()
{
    return LocaleText("Cannot access Vesk configuration file!", "Cannot access Vesk configuration file!",
                      "Нет доступа к файлу настройки Vesk!");
}

std::string FillFieldText(std::string_view field_name)
{
    std::string text = LangText2("You need to fill the field <%s>!", "Необходимо заполнить поле <%s>!");
    const auto at = text.find("%s");
    text.replace(at, 2, field_name);
    return text;
}

std::string NoSemicolonText()
{
    return LangText2("Do not use character ';' in this field", "Не используйте в этом поле символ ';'");
}

void ShowPlainBox(std::string_view text)
{
    (void)platform::ui::ShowMessageBox(text, "Vesk", platform::ui::kMbOk | platform::ui::kMbIconExclamation);
}

}  // namespace core

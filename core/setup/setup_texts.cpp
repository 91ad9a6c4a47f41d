#include "core/setup/setup_texts.h"

#include <initializer_list>

#include "core/lang/ui_language.h"
#include "core/setup/quick_setup_rules.h"
#include "platform/ui/message_box.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"

namespace core {
namespace {

// The start-up texts come from the table of the locale, not from the UI language, which is not read yet; a
// text the ANSI page cannot spell (Russian on a Western station) is given in English.
std::string LocaleText(std::string_view english, std::string_view german, std::string_view russian)
{
    const int language = LanguageForCountry(platform::win::CountryCode());
    const std::string_view text = language == kLangRussian ? russian : language == kLangGerman ? german : english;
    const std::string ansi = AnsiText(text);
    if (platform::win::ToUtf8(ansi, platform::win::CurrentCodePages().ansi) != text)
        return AnsiText(english);
    return ansi;
}

// Each "%s" in turn by the next value; a value's own "%s" stays as it is.
std::string Filled(std::string text, std::initializer_list<std::string_view> values)
{
    std::size_t from = 0;
    for (const std::string_view value : values) {
        const auto at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

}  // namespace

std::string AlreadyRunningText()
{
    return LocaleText("Vesk already is running", "Vesk already is running!", "Vesk уже запущен!");
}

std::string NoProfileText(std::string_view profile_file)
{
    return LocaleText("Cannot access Vesk configuration file!", "Cannot access Vesk configuration file!",
                      "Нет доступа к файлу настройки Vesk!") +
           "\n" + std::string(profile_file);
}

std::string UnspelledFolderText(std::string_view folder, std::string_view setting, std::string_view page_name)
{
    return Filled(LocaleText("The folder \"%s\" (%s) cannot be used: its name has characters that the station's "
                             "code page %s cannot hold.",
                             "Der Ordner \"%s\" (%s) kann nicht verwendet werden: Sein Name enthaelt Zeichen, die "
                             "die Codepage %s der Station nicht darstellen kann.",
                             "Папку \"%s\" (%s) использовать нельзя: в её имени есть символы, которых нет в "
                             "кодовой странице станции %s."),
                  {folder, setting, page_name});
}

std::string DataFolderText()
{
    return LocaleText("data folder", "Datenordner", "папка данных");
}

std::string FillFieldText(std::string_view field_name)
{
    return Filled(LangText2("You need to fill the field <%s>!", "Необходимо заполнить поле <%s>!"), {field_name});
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

#pragma once
// The UI language (0 English, 1 German, 2 Russian) and the pickers of texts that the program keeps in two
// or three languages. Texts are written in the source as UTF-8; the pickers return them in the ANSI code page.

#include <string>
#include <string_view>

namespace core {

constexpr int kLangEnglish = 0;
constexpr int kLangGerman = 1;
constexpr int kLangRussian = 2;

// Set at start-up and by the preferences on the user-interface thread, read on every thread.
int UiLanguage();
void SetUiLanguage(int language);

// A UTF-8 program text in the ANSI code page in use.
std::string AnsiText(std::string_view utf8);

// The Russian text for UI language 2, else the English one.
std::string LangText2(std::string_view english, std::string_view russian);
// German for language 1, Russian for 2, else English (note the order of the arguments).
std::string LangText3(std::string_view german, std::string_view english, std::string_view russian);

}  // namespace core

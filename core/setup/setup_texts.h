#pragma once
// The program's own texts that exist before the message catalog can be read: the start-up refusals and the
// field checks of the setup dialogs, shown in a plain box captioned "Vesk". The start-up texts are in the
// language of the user's locale, or in English where the station's ANSI page cannot spell that language.

#include <string>
#include <string_view>

namespace core {

// "Vesk already is running": the start-up text in the language of the user's locale (Russian for country
// code 7; the German table holds the English text with a final '!').
std::string AlreadyRunningText();
// "Cannot access Vesk configuration file!", likewise, with the file's path on a line of its own.
std::string NoProfileText(std::string_view profile_file);
// The refusal of a folder whose name the station's ANSI page cannot spell: the folder, what it is (the data
// folder, or the key of its setting) and the page.
std::string UnspelledFolderText(std::string_view folder, std::string_view setting, std::string_view page_name);
// "data folder" in the language of the start-up texts.
std::string DataFolderText();
// "You need to fill the field <%s>!" and "Do not use character ';' in this field", in the UI language.
std::string FillFieldText(std::string_view field_name);
std::string NoSemicolonText();

// A box with an OK button, as the program shows its own texts.
void ShowPlainBox(std::string_view text);

}  // namespace core

#pragma once
// The program's own texts that exist before the message catalog can be read: the start-up refusals and the
// field checks of the setup dialogs, shown in a plain box captioned "Vesk".

#include <string>
#include <string_view>

namespace core {

// "Vesk already is running": the start-up text in the language of the user's locale (Russian for country
// code 7; the German table holds the English text with a final '!').
std::string AlreadyRunningText();
// "Cannot access Vesk configuration file!", likewise.
std::string NoProfileText();
// "You need to fill the field <%s>!" and "Do not use character ';' in this field", in the UI language.
std::string FillFieldText(std::string_view field_name);
std::string NoSemicolonText();

// A box with an OK button, as the program shows its own texts.
void ShowPlainBox(std::string_view text);

}  // namespace core

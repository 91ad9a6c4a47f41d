#pragma once
// What kind of box a catalog key shows, by its prefix: "E_" error, "FA_"/"FR_"/"FI_" abort-retry-ignore with
// that default, "W_" warning, "DY_"/"DN_" yes-no with that default, anything else a plain message.

#include <string>
#include <string_view>

namespace core {

// The box style value (buttons, icon and default button) of a key.
unsigned BoxStyleOfKey(std::string_view key);
// "%s: Error" and so on in the language, the product name put in.
std::string BoxCaptionOfKey(std::string_view key, int ui_language, std::string_view product);
// The caption of the catalog's own error boxes ("%s: Error").
std::string ErrorCaption(int ui_language, std::string_view product);

}  // namespace core

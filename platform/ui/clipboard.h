#pragma once
// The clipboard, with ANSI texts (CR LF line ends) on the program's side.

#include <string>
#include <string_view>

namespace platform::ui {

void SetClipboardText(std::string_view ansi);
std::string ClipboardText();

}  // namespace platform::ui

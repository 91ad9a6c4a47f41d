#pragma once
// The tool's own texts are Russian, written here in UTF-8; the program and its window layer handle texts in the
// ANSI page of the code-page pair in use, so each text is spelt in that page where it is used.

#include <string>
#include <string_view>

namespace basetool {

std::string ToolText(std::string_view utf8);

}  // namespace basetool

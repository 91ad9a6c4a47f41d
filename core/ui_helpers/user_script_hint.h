#pragma once
// The tooltip of a user script button: which script a left click runs and that a right click sets them up.

#include <string>

namespace core {

// "User%d" of section Scripts; a value shorter than two characters gives "Script not defined" (Russian
// "Скрипт не задан"), else "L - " + the script's file name without folder and extension + "\r\nR - Scripts setup".
std::string GetUserScriptHint(int n);

}  // namespace core

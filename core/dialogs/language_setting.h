#pragma once
// The UI language setting (`Language` in section Common: "English", "German" or "Russian") and the
// re-translation of the windows that live for the whole run.

#include <functional>

namespace core {

// Reads `Language` (an empty value becomes "English" and is written back), sets the UI language, loads the
// language table and lets the main window set its menu and texts (see SetMainWindowLanguageHook).
void LoadLanguageSetting();
// The main window's reaction to a language: its menu of that language and its translated texts.
void SetMainWindowLanguageHook(std::function<void(int language)> hook);

// Calls the Localize operation of each long-lived window registered, in the order they were registered.
void RelocalizeWindows();
void RegisterLongLivedWindow(std::function<void()> localize);
void ClearLongLivedWindows();

}  // namespace core

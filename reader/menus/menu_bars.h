#pragma once
// The three menu bars of the main window: English (129), German (130) and Russian (131), with the same command
// ids and the same structure. The German bar has one item more ("&Umlaut Konvertierung "), the Russian bar
// has no "Info about FIDONET". A menu text carries its shortcut behind a TAB.

#include <vector>

#include "platform/ui/menu.h"

namespace reader {

inline constexpr int kEnglishMenu = 129;
inline constexpr int kGermanMenu = 130;
inline constexpr int kRussianMenu = 131;

// The bar of the UI language (0 English, 1 German, 2 Russian; any other English), its texts in the ANSI code
// page in use.
platform::ui::MenuTemplate MainMenuBar(int language);
// The menu resource of the language.
int MainMenuId(int language);

// Every command id of the bar, in its order (pop-ups entered).
std::vector<int> MenuCommandIds(const platform::ui::MenuTemplate& menu);

}  // namespace reader

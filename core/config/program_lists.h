#pragma once
// Lists kept in memory for the whole run and read by the text helpers on any thread. The main window loads
// them at start-up; their setup dialogs edit, save or reload them on the UI thread.

#include "core/config/config_list.h"

namespace core {

// List files that rooms of several subsystems load, under the one name that files are created with.
inline constexpr const char* kCharConversionFile = "Converts.def";
inline constexpr const char* kCarbonCopyFile = "Carbons.cfg";  // the tosser's and the reader's copy rules

CConfigList& CharConversionList();     // "Converts.def": a character, TAB, its replacement
CConfigList& PhoneTranslationList();   // "teltrans.cfg": a number prefix, TAB, its replacement
CConfigList& GatewayTemplateList();    // "ingate.cfg": five field templates; INT3 1 = macros enabled
CConfigList& TypingReplacementList();  // "TextRepl.def": a short form, TAB, its long form

}  // namespace core

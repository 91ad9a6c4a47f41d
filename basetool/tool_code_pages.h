#pragma once
// Code pages of the tool. Mail texts and header strings are stored in the OEM page of the station; the tool
// shows them as they are ("DOS view") or converted to the ANSI page first, with the look-alikes that
// conversion gives box drawing and the like ("WIN view"), as the station's own windows show them.

#include <string>
#include <string_view>

#include "platform/win/code_page.h"

namespace basetool {

// The pair the tool uses: the station's, when its profile (system name of "vesk.ini") names both pages as the
// keys `OemCodePage` and `AnsiCodePage` of section `Common`, else CP866 and CP1251. Made the pair in use.
platform::win::CodePagePair SettleToolCodePages(std::string_view station_profile_system_path);

// Between the OEM and the ANSI page of the pair, byte for byte (same length).
std::string OemToAnsi(std::string_view oem);
std::string AnsiToOem(std::string_view ansi);

// Stored (OEM) text as UTF-8 for the window's two views.
std::string DosViewText(std::string_view oem);
std::string WinViewText(std::string_view oem);

}  // namespace basetool

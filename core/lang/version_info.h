#pragma once
// The program's version information: product name "Vesk/Morvane", file and product version "01.12".

#include <string>

namespace core {

// 2 FileVersion, 3 PrivateBuild, 4 SpecialBuild, 6 and 7 ProductVersion, any other kind ProductName.
std::string GetVersionInfoString(int kind);
// Kind 0: "Vesk/Morvane <build 01.12>"; kind 5: the same without the blank; kinds 1 to 4 as
// GetVersionInfoString; kinds 6 and 7 have no text (see GetVersionNumber).
std::string GetVersionText(int kind);
// Kind 6: the major number of ProductVersion (1), kind 7 the minor one (12); 0 for other kinds.
int GetVersionNumber(int kind);

}  // namespace core

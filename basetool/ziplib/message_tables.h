#pragma once
// The library's two message tables, compiled into the program in the "STR0" layout: the loader's own messages
// (QBSRMGR_STRINGS, ids 1 to 5) and the library's messages (QB_STRINGS_ENGLISH). Both are opened on first use
// and live until the program ends.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace basetool::ziplib {

class TQbStringResource;

inline constexpr std::string_view kLoaderTableName = "QBSRMGR_STRINGS";
inline constexpr std::string_view kEnglishTableName = "QB_STRINGS_ENGLISH";

// Puts both tables among the program's resources (once; every look-up does it first).
void RegisterProgramTables();

const TQbStringResource& QbStrings();
const TQbStringResource& QbsrmgrStrings();
// A message of the library's table, and of the loader's.
std::string QbText(std::int32_t id);
std::string QbsrmgrText(std::int32_t id);

// The message with its conversions ("%d", "%s", "%x", "%2.0f" ...) replaced by the arguments in order, each
// already written out by the caller; "%%" is a percent sign.
std::string QbFormat(std::string_view format, std::initializer_list<std::string> args);

}  // namespace basetool::ziplib

#pragma once
// Online times of a node from its nodelist flags: "CM" means always, a T flag ("Txy") gives the hours by two
// letters in UTC ('A' = 00:00, each letter one hour later, lower case half an hour later), shown in local time.

#include <string>
#include <string_view>

namespace core {

// Local "hh:mm" of a T-flag letter for a time-zone bias in minutes (UTC minus local time, the standard bias
// without daylight saving); empty for a letter outside 'A'..'X' and 'a'..'x'. The time wraps within the day.
std::string NodelistTimeLetter(char letter, int bias_minutes);
// The same with the bias of this machine's time zone.
std::string NodelistTimeLetter(char letter);

// from and to as "hh:mm": "00:00" to "23:59" for a flags text holding "CM", else the two letters behind ",T";
// both empty unless both were found.
void GetOnlineTimes(std::string_view flags, std::string& from, std::string& to, int bias_minutes);
void GetOnlineTimes(std::string_view flags, std::string& from, std::string& to);

}  // namespace core

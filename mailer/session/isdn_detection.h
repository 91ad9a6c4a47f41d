#pragma once
// ISDN line detection of outgoing calls: a system whose nodelist flags carry one of the identification strings of
// "isdn.cfg" is called over ISDN (its number gets a leading '$') while the detection is switched on (INT2).

#include <string_view>

#include "core/config/config_list.h"

namespace mailer {

inline constexpr const char* kIsdnListFile = "isdn.cfg";

// True when the list's INT2 is set and the nodelist entry of the address holds one of its non-empty lines in
// its flags, both compared in upper case.
bool IsIsdnSystem(std::string_view address, const core::CConfigList& isdn_list);
// The same with "isdn.cfg" read now.
bool IsIsdnSystem(std::string_view address);

}  // namespace mailer

#pragma once
// This station as its EMSI_DAT shows it: the identity texts of the profile and the program's version, and the
// own address list (the given address, then the one toward each boss and every extra AKA, each once).

#include <string>
#include <string_view>

#include "mailer/emsi/emsi_dat.h"

namespace mailer {

// Product and version from the program's version information; `SystemName`, `Location`, `FirstName` and
// `SecondName` (joined by a blank) and `Telephone` from section `Common`. Addresses, password and codes empty.
EmsiDatFields LoadEmsiIdentity();

// The given address first, then `AppendOwnAkas`; every address once, blank-separated, no white space at the end.
std::string OwnEmsiAddresses(std::string_view given);

// The compatibility codes of the calling side: "HYD," unless Hydra is off for the call, "ZAP," unless ZedZap is
// off (always when Hydra is off), "ZMO," for a remote that runs plain ZModem only, then "ARC,FNC".
std::string CallerCompatCodes(bool no_hydra, bool no_zedzap);
// The answering side names what its session runs: ZedZap when the caller offers it, else plain ZModem.
std::string AnswerCompatCodes(const RemoteSessionData& caller);

}  // namespace mailer

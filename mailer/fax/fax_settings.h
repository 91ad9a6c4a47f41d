#pragma once
// The fax settings of the run: the list "faxcfg.cfg", loaded at start-up and held for the whole run. Line 0 the
// command of the document viewer, line 1 the modem's reply text of a fax call ("-" as the setup dialog stores
// it), line 3 the base folder of received faxes, line 4 the command of the page viewer ("%1" where the page
// goes); INT1 drop the line to 19200 baud while a fax comes in, INT3 keep the raw pages after conversion, INT4 do
// not convert. The setup dialog replaces the list; reception and the answer wait read copies.

#include <string>

#include "core/config/config_list.h"

namespace mailer {

inline constexpr const char* kFaxSettingsFile = "faxcfg.cfg";
// What a reply text of "-" or "" stands for: the class 2 modem's report of a fax connection.
inline constexpr const char* kDefaultFaxReply = "+FCON";
// The folder below BasePath that an empty base folder stands for.
inline constexpr const char* kDefaultFaxFolder = "fax";

// Loads "faxcfg.cfg" (a missing file gives an empty list), padded to at least four lines.
void LoadFaxSettings();
core::CConfigList FaxSettingsCopy();
void SetFaxSettings(const core::CConfigList& list);

// The text whose appearance in a modem line marks a fax call: line 1, "+FCON" when it is "-" or empty.
std::string FaxReplyText();
// INT1: the answer drops the line to 19200 baud while the fax is received.
bool FaxFallsBackTo19200();

// The base folder of received faxes as a path: line 3 as the user set it, a relative one below BasePath, an
// empty one "fax" in BasePath.
std::string FaxBaseFolder(const core::CConfigList& settings);

}  // namespace mailer

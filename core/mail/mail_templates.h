#pragma once
// The header, footer and origin templates of new mails and replies. Each is a list of lines whose INT1 is the
// index chosen for quoting replies and INT2 the index for new mails (keys `HeaderQ`/`HeaderN`, `FooterQ`/
// `FooterN`, `OriginQ`/`OriginN` of section `Editor`); an origin index of 99999 picks one at random. The
// lists are ".def" text files; an older binary ".cfg" list is converted to one at its first load.

#include <string>

#include "core/config/config_list.h"

namespace core {

inline constexpr int kRandomOrigin = 99999;

void LoadHeaderTemplates(CConfigList& list);
void LoadFooterTemplates(CConfigList& list);
// `OriginFile` when it names an existing file, else "origins.def" (or the older "origin.cfg").
void LoadOriginTemplates(CConfigList& list);

// The origin line of a slot (0 quoting, 1 new mail), OEM when asked; the index used, or -1 when there is none.
// The origins are loaded on first use.
int PickOrigin(int slot, std::string& out, bool to_oem);
// Forgets the loaded origins (after the template setup changed them).
void ReloadOrigins();

}  // namespace core

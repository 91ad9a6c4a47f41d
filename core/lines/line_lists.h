#pragma once
// The configuration lists of the lines that live for the whole run: "isdnacc.cfg" (line 0: the MSNs),
// "incomet.cfg" (the incoming-times schedule; INT1 switches incoming calls off) and "dialbrk.cfg" (maximum
// dials, window, delay; INT1 switches the dial break on). The main window loads them at start-up, their setup
// dialogs replace them, and the listener and mailer threads read copies.

#include "core/config/config_list.h"

namespace core {

constexpr const char* kIsdnAcceptFile = "isdnacc.cfg";
constexpr const char* kIncomingTimesFile = "incomet.cfg";
constexpr const char* kDialBreakFile = "dialbrk.cfg";

// Loads the three lists from their files (a missing file leaves its list empty).
void LoadLineLists();

CConfigList IsdnAcceptListCopy();
void SetIsdnAcceptList(const CConfigList& list);
CConfigList IncomingTimesListCopy();
void SetIncomingTimesList(const CConfigList& list);
CConfigList DialBreakListCopy();
void SetDialBreakList(const CConfigList& list);

// The dialling loop's values: try counter, wait time and loop counter of section Timeouts, in that order.
void LoadRedialList();
CConfigList RedialListCopy();
void SetRedialList(const CConfigList& list);

// Set when a setup changed the incoming times; the listener takes it and evaluates them again.
void NoteIncomingTimesChanged();
bool TakeIncomingTimesChanged();

}  // namespace core

#pragma once
// The setup dialogs of mail processing that the reader's menus open, by dialog key: nodelists, TIC file
// echoes and hatching, echo lists and areafix, the event manager and the script editor. Each is registered by
// the room that builds it; until then it is a stand-in that notes so in the events log and is greyed in the
// menus.

#include "core/dialogs/dialog_registry.h"

namespace mailproc {

inline constexpr const char* kNodelistSetup = "IDD_CFG_NODELIST";
inline constexpr const char* kTicSetup = "IDD_CFG_TICS";
inline constexpr const char* kHatchFile = "IDD_HATCHDLG";
inline constexpr const char* kEchoListRequest = "IDD_ECHO_FILELIST";
inline constexpr const char* kAreafixNetmail = "IDD_VALUE_AREAFIX";
// Run in its ordinary mode (DialogCall::number 0).
inline constexpr const char* kEventManager = "IDD_EVENTS";
// texts[0], when given and not empty, is the script file the editor opens.
inline constexpr const char* kScriptEditor = "IDD_SCRIPT_EDITOR";

core::DialogRegistry& MailProcessingDialogs();

}  // namespace mailproc

#pragma once
// The setup and viewer dialogs of the mailer, the lines, the BBS, file requests, faxes and call costs that the
// reader's menus open, by dialog key (the class name where the dialog has no key), and the two fax viewers of a
// notice mail. Each is registered by the room that builds it; until then it is a stand-in that notes so in the
// mailer log and is greyed in the menus.

#include "core/dialogs/dialog_registry.h"

namespace mailer {

// Keys of the dialogs (DialogCall::number is the modem, 0 or 1, for the modem setup).
inline constexpr const char* kModemSetup = "IDD_CFG_MODEM";
inline constexpr const char* kIsdnSetup = "IDD_CFG_ISDN";
inline constexpr const char* kDialTimeouts = "IDD_TIMEOUTS";
inline constexpr const char* kSoundSetup = "IDD_CFG_SOUND";
inline constexpr const char* kTrashcanFilter = "IDD_CFG_TRAHS";
inline constexpr const char* kIncomingTimes = "IDD_CFG_INCOME";
inline constexpr const char* kRingCount = "IDD_CFG_RINGNUMBER";
inline constexpr const char* kRequestPaths = "IDD_CFG_REQPATH";
inline constexpr const char* kMagicNames = "IDD_CFG_MAGIC";
// The external request tool of the file request dialog (its "Config" button).
inline constexpr const char* kExternalRequestTool = "IDD_CFG_EXTFREQ";
inline constexpr const char* kFaxSetup = "IDD_FAX_SETUP";
inline constexpr const char* kBbsMain = "IDD_BBS_MAIN";
inline constexpr const char* kBbsGroups = "IDD_BBS_GROUPS";
inline constexpr const char* kBbsUsers = "IDD_BBS_USERS";
inline constexpr const char* kBbsAreas = "IDD_BBS_AREA";
inline constexpr const char* kRemoteSetup = "IDD_CFG_REMOTE";
inline constexpr const char* kCostUsers = "IDD_COST_USER";
inline constexpr const char* kCostAnalysis = "IDD_COSTANAL";
inline constexpr const char* kCallHistory = "IDD_INOUT_HIST";
inline constexpr const char* kManualPoll = "IDD_MANUAL_POLL";
inline constexpr const char* kOutboundView = "IDD_OUTBOUND_VIEW";
// The editor of a system's transfer list: texts[0] is the path of its "xfer.fls".
inline constexpr const char* kXferFilesEdit = "IDD_XFERFLS_EDIT";
// texts[0], when given, is the outbound folder of the system whose requests are shown.
inline constexpr const char* kFileRequest = "IDD_FREQ";
// The choice of the files to request among those found in a mail: texts are the address lines, then an empty
// text, then the file names; OK (1) goes on to the file request dialog.
inline constexpr const char* kFileRequestSelect = "IDD_FREQ_SELECT";
// Lists the lines of the URL list (core/mail/url_list.h) and starts the browser with the chosen one.
inline constexpr const char* kExternalBrowser = "IDD_INTERNET_EXTERNAL";
inline constexpr const char* kBadTransfers = "CBadXferDlg";
// The fax viewers of a notice mail: texts[0] is the double-clicked line; 1 when a viewer was started.
inline constexpr const char* kViewReceivedFax = "ViewReceivedFax";
inline constexpr const char* kViewFaxPage = "ViewFaxPage";

core::DialogRegistry& MailerDialogs();

}  // namespace mailer

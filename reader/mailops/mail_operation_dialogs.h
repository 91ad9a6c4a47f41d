#pragma once
// The mail-operation dialogs that the reader's commands run, by dialog key: crossposting, the choice of an
// auto-save area, presenting a mail again and the list of mails waiting for it, the file-exists prompt and the
// address information. Each is registered by the room that builds it; until then it is a stand-in that notes so
// in the events log, answers as below, and is greyed in the menus.

#include "core/dialogs/dialog_registry.h"

namespace reader {

inline constexpr const char* kCrosspost = "IDD_CROSSPOST";
// OK (1) with the chosen area made the user's auto-save area (auto_save.h); the stand-in answers Cancel.
inline constexpr const char* kChooseAutoSaveArea = "IDD_CHOOSE_AUTOSAVE";
// The answer is the number of days chosen, -1 for none (the stand-in's answer).
inline constexpr const char* kPresentAgain = "IDD_PRESENT_AGAIN";
inline constexpr const char* kPresentAgainList = "IDD_PRESENT_INFO";
// "File already exists:" for texts[0]; the answer is one of the three below (the stand-in's: cancel).
inline constexpr const char* kFileExists = "IDD_CHOOSE_SAVE";
inline constexpr int kFileExistsCancel = 0;
inline constexpr int kFileExistsAppend = 1;
inline constexpr int kFileExistsOverwrite = 2;
// The choice of the header (number 1) or the footer template of the mail being written; the answer is the
// chosen index, -1 for none (the stand-in's).
inline constexpr const char* kChangeTemplate = "CChangeTemplateDlg";
// Where a call goes: texts[0] is the destination line (change_dest_dlg.h), which the dialog rewrites.
inline constexpr const char* kChangeDest = "IDD_CHANGEDEST";
// The nodelist information of the address or name in texts[0]; number 1: looked up as an address, without
// the resolver.
inline constexpr int kAddressInfoDirect = 1;
inline constexpr const char* kAddressInfo = "IDD_INFO_ADDRESS";
// The Internet addresses found in texts; OK (1) with the one chosen or edited in ChosenInternetAddress
// (url_list_dlg.h).
inline constexpr const char* kFoundAddresses = "IDD_INADR_FOUND";

core::DialogRegistry& MailOperationDialogs();

}  // namespace reader

#pragma once
// The reader's preference dialogs that the Setup menu runs, by dialog key, with the few operations of the same
// rooms that the reader's commands reach: the scope chooser of the bulk commands, the floating toolbar, the
// search for a carbon copy's original and the multimedia step of a double-clicked text line. Each is registered
// by the room that builds it; until then it is a stand-in that notes so in the events log, answers as below, and
// is greyed in the menus.

#include "core/dialogs/dialog_registry.h"

namespace reader {

// Dialogs that answer OK (1) when their settings were taken; the reader then shows the mail again.
inline constexpr const char* kColourSetup = "IDD_CFG_COLOR";
inline constexpr const char* kSubjectAdjust = "IDD_ADJUST_SUBJ_LIST";
inline constexpr const char* kPrintSetup = "IDD_CFG_PRINT";
inline constexpr const char* kCharConversion = "IDD_CHAR_CONVERSION";
inline constexpr const char* kKludgeSetup = "IDD_CFG_KLUDGES";
inline constexpr const char* kMailViewSetup = "IDD_CFG_EDITOR";
inline constexpr const char* kCarbonCopySetup = "IDD_CFG_CARBONCOPY";
inline constexpr const char* kMultimediaSetup = "IDD_CFG_MULTIMEDIA";
// DialogCall::number 1: browsing only.
inline constexpr const char* kMultimediaElements = "IDD_MM_SELECTION";
inline constexpr const char* kFloatingBarSetup = "IDD_CFG_ICONS";
inline constexpr const char* kOtherSetup = "IDD_CFG_OTHERS";
inline constexpr const char* kAreaTraffic = "IDD_TRAFFIC";
// "Execute for:": the answer is one of the four below; the stand-in answers "Selected mails".
inline constexpr const char* kChooseScope = "IDD_CHOOSE_MARK";
inline constexpr int kScopeCancel = 0;
inline constexpr int kScopeSelected = 1;
inline constexpr int kScopeMarked = 2;
inline constexpr int kScopeSelectedAndMarked = 3;
// The floating toolbar shown when hidden, hidden when shown.
inline constexpr const char* kFloatingToolbar = "CFloatingBarDlg";
// CMainReaderDlg::FindCarbonOriginal: the original of the shown carbon copy selected in its area.
inline constexpr const char* kFindCarbonOriginal = "FindCarbonOriginal";
// The multimedia step of the display for the double-clicked text line in texts[0].
inline constexpr const char* kMultimediaLine = "MultimediaLine";
// The multimedia step when a mail is shown (texts[0] its text; the flags of a display start afresh) and when a line
// of the mail text is drawn (texts[0] the line). Offered by the multimedia room only, without a stand-in.
inline constexpr const char* kMultimediaMailShown = "MultimediaMailShown";
inline constexpr const char* kMultimediaLineDrawn = "MultimediaLineDrawn";

core::DialogRegistry& PreferenceDialogs();

}  // namespace reader

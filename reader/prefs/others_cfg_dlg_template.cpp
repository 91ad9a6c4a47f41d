// The other settings dialog's template: data only.
#include "reader/prefs/others_cfg_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& COthersCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        186,
        "Other's config",
        "IDD_CFG_OTHERS",
        {0, 0, 440, 252},
        {
            {Kind::GroupBox, kLanguageFrame, {8, 2, 424, 28}, "Language"},
            {Kind::Radio, kEnglish, {16, 14, 90, 10}, "english", style::Group},
            {Kind::Radio, kGerman, {112, 14, 90, 10}, "deutsch"},
            {Kind::Radio, kRussian, {208, 14, 90, 10}, "russian"},
            {Kind::Check, kTosserStart, {8, 34, 424, 10}, "Start TOSSER automatic after each Mailer Session"},
            {Kind::Check, kRescanStart, {8, 46, 424, 10}, "Automatic rescan new mails on Startup"},
            {Kind::Check, kEnableEvents, {8, 58, 424, 10}, "Enable events at startup"},
            {Kind::Check, kDontGenInfo, {8, 70, 424, 10}, "Do not generate eventmanager info mails"},
            {Kind::Check, kNoDetSearch, {8, 82, 424, 10}, "Do not ask for detailed name search"},
            {Kind::Check, kGlobalASave, {8, 94, 424, 10}, "All autosave to area 'ASAVED:GLOBAL'"},
            {Kind::Check, kPurgeScanned, {8, 106, 424, 10}, "Always purge scanned mails"},
            {Kind::Check, kDontGenREs, {8, 118, 424, 10}, "Don't generate RE: when quoting a mail"},
            {Kind::Check, kPackOutbound, {8, 130, 424, 10}, "Pack outbound mail"},
            {Kind::Check, kNoInfoNewArea, {8, 142, 424, 10}, "No info mail when generating new area"},
            {Kind::Check, kNoTooltips, {8, 154, 424, 10}, "Disable Tooltips"},
            {Kind::Check, kNoTics, {8, 166, 424, 10}, "Disable TIC processing"},
            {Kind::Check,
             kBlinkScrollLock,
             {8, 178, 424, 10},
             "Let the 'SCROLL-LOCK' LED blink if there is unread new mail"},
            {Kind::Check, kFilterREs, {8, 190, 210, 10}, "Filter 'Re:' in Subjects"},
            {Kind::Check, kAkaRoute, {222, 190, 210, 10}, "Default route use AKA uplink"},
            {Kind::Check, kNoNlReminder, {8, 202, 210, 10}, "Hide nodelist oldness reminder"},
            {Kind::Check, kHideCmdWin, {222, 202, 210, 10}, "Hide command processor window"},
            {Kind::Check, kConvertLatin, {8, 214, 424, 10}, "Convert Latin-1 to IBMPC (only for german lang.)"},
            {Kind::Button, kOk, {216, 232, 68, 14}, "OK", style::Default},
            {Kind::Button, kCancel, {290, 232, 68, 14}, "Cancel"},
            {Kind::Button, kHelp, {364, 232, 68, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

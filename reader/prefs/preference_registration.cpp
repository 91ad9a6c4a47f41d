#include "reader/prefs/preference_registration.h"

#include "reader/prefs/carbon_cfg_dlg.h"
#include "reader/prefs/char_conversion_dlg.h"
#include "reader/prefs/color_cfg_dlg.h"
#include "reader/prefs/editor_cfg_dlg.h"
#include "reader/prefs/kludges_cfg_dlg.h"
#include "reader/prefs/others_cfg_dlg.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/prefs/print_cfg_dlg.h"
#include "reader/prefs/subject_list_adjust_dlg.h"

namespace reader {
namespace {

template <class D> int RunModal(const core::DialogCall&)
{
    D dialog;
    return dialog.DoModal();
}

}  // namespace

void RegisterPreferenceDialogs()
{
    core::DialogRegistry& dialogs = PreferenceDialogs();
    dialogs.Register(kColourSetup, RunModal<CColorCfgDlg>);
    dialogs.Register(kSubjectAdjust, RunModal<CSubjectListAdjustDlg>);
    dialogs.Register(kMailViewSetup, RunModal<CEditorCfgDlg>);
    dialogs.Register(kOtherSetup, RunModal<COthersCfgDlg>);
    dialogs.Register(kPrintSetup, RunModal<CPrintCfgDlg>);
    dialogs.Register(kCarbonCopySetup, RunModal<CCarbonCfgDlg>);
    dialogs.Register(kCharConversion, RunModal<CCharConvDlg>);
    dialogs.Register(kKludgeSetup, RunModal<CKludgesCfgDlg>);
}

}  // namespace reader

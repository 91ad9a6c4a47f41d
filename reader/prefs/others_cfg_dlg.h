#pragma once
// "Other's config": the UI language and the general switches of section Common. OK writes them, switches the
// tooltips, the Scroll Lock light's meaning and the UI language of the open windows.

#include "platform/ui/dialog.h"

namespace reader {

class COthersCfgDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kHelp = 9,
        kGerman = 1201,
        kEnglish = 1202,
        kTosserStart = 1203,
        kRescanStart = 1204,
        kEnableEvents = 1206,
        kDontGenInfo = 1207,
        kNoDetSearch = 1208,
        kGlobalASave = 1209,
        kPurgeScanned = 1210,
        kDontGenREs = 1213,
        kPackOutbound = 1214,
        kNoInfoNewArea = 1217,
        kNoTooltips = 1220,
        kNoTics = 1221,
        kBlinkScrollLock = 1222,
        kRussian = 1223,
        kConvertLatin = 1224,
        kFilterREs = 1225,
        kAkaRoute = 1689,
        kNoNlReminder = 1697,
        kHideCmdWin = 1698,
        kLanguageFrame = 1755,
    };
    static constexpr int kHelpContext = 33;

    COthersCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace reader

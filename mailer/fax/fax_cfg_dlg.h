#pragma once
// CFaxCfgDlg: "Fax Setup", the fax settings ("faxcfg.cfg", fax_settings.h) that the reception and the answer
// wait read: the two viewers' command lines, the base folder of received faxes and three switches. Save
// rewrites the list and its file; Cancel reads the file back.

#include <string>

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"

namespace mailer {

// The list Save stores for the texts of the three fields (trimmed; lines 1 and 2 "-") and the switches, over
// the header integers of the list it replaces.
core::CConfigList FaxSettingsFromFields(const core::CConfigList& old, const std::string& viewer,
                                        const std::string& base_folder, const std::string& page_viewer,
                                        bool no_conversion, bool keep_raw, bool fall_back);

class CFaxCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kPickViewer = 1094,
        kPickPageViewer = 1096,
        kConversionFrame = 1250,
        kViewerLabel = 1251,
        kBaseLabel = 1252,
        kPageViewerLabel = 1253,
        kBaseFolder = 1486,
        kViewer = 1487,
        kNoConversion = 1489,
        kKeepRaw = 1490,
        kPickBaseFolder = 1492,
        kPageViewer = 1493,
        kFallBack = 1540,
    };
    static constexpr const char* kDialogKey = "IDD_FAX_SETUP";
    static constexpr int kHelpContext = 81;

    CFaxCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void PickProgram(int edit);
    void PickFolder();
};

}  // namespace mailer

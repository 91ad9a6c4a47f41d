#pragma once
// "Internet gateway adressing schema": the five templates ("ingate.cfg") that turn a mail to an e-mail address
// into a mail to the FidoNet gateway, and whether the editor applies them.

#include "platform/ui/dialog.h"

namespace reader {

inline constexpr const char* kGatewayFile = "ingate.cfg";

class CGateCfgDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kTo = 1238,
        kToFido = 1239,
        kSubject = 1081,
        kContents = 1082,
        kAka = 1083,
        kEnabled = 1337,
        kToLabel = 1242,
        kToFidoLabel = 1244,
        kSubjectLabel = 1245,
        kAkaLabel = 1246,
        kContentsLabel = 1288,
        kFrame = 1332,
        kHint = 1438,
    };
    static constexpr int kHelpContext = 72;

    CGateCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};

}  // namespace reader

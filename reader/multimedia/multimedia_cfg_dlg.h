#pragma once
// "Multimedia Extension": whether sounds play, pictures show and missing files are reported, and the size
// pictures are shown at. A size takes effect at once, so that a picture on screen is redrawn; Cancel puts the
// stored settings back.

#include "platform/ui/dialog.h"

namespace reader {

class CMultimediaCfgDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kHelp = 9,
        kPlaySound = 1423,
        kWarnAbsent = 1424,
        kDisplayBmp = 1425,
        kNormal = 1465,  // to 1468: Normal, Smaller, Smallest, Tiny
        kSizeFrame = 2611,
    };
    static constexpr int kTemplateId = 232;
    static constexpr const char* kDialogKey = "IDD_CFG_MULTIMEDIA";
    static constexpr int kHelpContext = 120;

    CMultimediaCfgDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ChooseSize(int bmp_size);
};

}  // namespace reader

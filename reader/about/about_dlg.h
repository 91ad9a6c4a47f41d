#pragma once
// CAboutDlg: the About box (template 100) of the main window's system menu. It is as large as its picture
// (bitmap 412, with the program's version), shows the emblem (bitmap 131) a tenth of its width from the left and
// 14 % of its height from the top, and a left click anywhere closes it.

#include "platform/ui/dialog.h"

namespace reader {

class CAboutDlg : public platform::ui::Dialog
{
public:
    static constexpr int kTemplateId = 100;
    static constexpr const char* kDialogKey = "IDD_ABOUTBOX";
    enum Control : int { kPicture = 1630, kEmblem = 1658 };
    enum Bitmap : int { kPictureBitmap = 412, kEmblemBitmap = 131 };

    explicit CAboutDlg(platform::ui::Dialog* parent = nullptr);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    bool PreTranslateMouse(const platform::ui::MouseEvent& event) override;
};

// Registers bitmaps 412 and 131, drawings of our own.
void RegisterAboutBitmaps();

// The About box run modally over the window.
void RunAboutBox(platform::ui::Dialog* parent);

}  // namespace reader

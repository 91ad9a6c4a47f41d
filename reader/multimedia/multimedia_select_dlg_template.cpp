// The multimedia element selection dialog's template: data only.
#include "reader/multimedia/multimedia_select_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CMultimediaSelectDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        kTemplateId,
        "Multimedia element selection",
        kDialogKey,
        {0, 0, 340, 190},
        {
            {Kind::ListBox, kList, {6, 6, 260, 120}, "", style::TabStops},
            {Kind::Radio, kBmpFiles, {6, 132, 80, 10}, ".BMP Files", style::Group},
            {Kind::Radio, kWavFiles, {6, 146, 80, 10}, ".WAV Files"},
            {Kind::GroupBox, kOptionsFrame, {96, 128, 170, 56}, "Play"},
            {Kind::Radio, kOnMailShown, {104, 140, 156, 10}, "Once mail is displayed", style::Group},
            {Kind::Radio, kOnLineShown, {104, 154, 156, 10}, "Once line is displayed"},
            {Kind::Radio, kOnDoubleClick, {104, 168, 156, 10}, "On Double Click"},
            {Kind::Button, kInsert, {274, 6, 60, 14}, "Insert", style::Default | style::Group},
            {Kind::Button, kTest, {274, 24, 60, 14}, "Test"},
            {Kind::Button, kCancel, {274, 42, 60, 14}, "Cancel"},
            {Kind::Button, kHelp, {274, 60, 60, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

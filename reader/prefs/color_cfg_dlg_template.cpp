// The colours dialog's template: data only.
#include "reader/prefs/color_cfg_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CColorCfgDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{
        171,
        "Colors configuration",
        "IDD_CFG_COLOR",
        {0, 0, 420, 302},
        {
            {Kind::GroupBox, kTextFrame, {6, 4, 408, 128}, "Mail text"},
            {Kind::ListBox, kSampleList, {12, 16, 250, 110}, "", style::OwnerDraw | style::NoData | style::VScroll},
            {Kind::Button, kTextBackground, {270, 16, 68, 14}, "Background"},
            {Kind::Button, kTextColor, {340, 16, 68, 14}, "Text"},
            {Kind::Button, kOddColor, {270, 32, 68, 14}, "Odd Quote"},
            {Kind::Button, kEvenColor, {340, 32, 68, 14}, "Even Quote"},
            {Kind::Button, kKludgeColor, {270, 48, 68, 14}, "Kludge"},
            {Kind::Button, kOriginColor, {340, 48, 68, 14}, "Origin"},
            {Kind::Button, kBoldColor, {270, 64, 68, 14}, "Bold"},
            {Kind::Check, kViewOem, {270, 82, 140, 10}, "Use OEM (DOS) coding for mail text"},
            {Kind::Static, kTextSliderLabel, {270, 96, 140, 8}, "Line distance:"},
            {Kind::TrackBar, kTextSlider, {270, 106, 138, 16}},
            {Kind::GroupBox, kSubjFrame, {6, 136, 408, 140}, "Subject list"},
            {Kind::ListBox, kRuleList, {12, 148, 250, 122}, "", style::OwnerDraw | style::NoData | style::VScroll},
            {Kind::Button, kSubjBackground, {270, 148, 68, 14}, "Background "},
            {Kind::Button, kSubjColor, {340, 148, 68, 14}, "Text"},
            {Kind::Button, kNestColor, {270, 164, 68, 14}, "Nestarrow"},
            {Kind::Static, kSubjSliderLabel, {270, 182, 140, 8}, "Line distance:"},
            {Kind::TrackBar, kSubjSlider, {270, 192, 138, 16}},
            {Kind::Static, kRuleTextLabel, {270, 212, 60, 8}, "Search text:"},
            {Kind::Edit, kRuleText, {330, 210, 78, 12}},
            {Kind::Static, kRuleColorLabel, {270, 228, 60, 8}, "Color:"},
            {Kind::Edit, kRuleColor, {330, 226, 50, 12}},
            {Kind::Button, kPickColor, {382, 226, 26, 12}, "Color"},
            {Kind::Check, kIgnoreCase, {270, 242, 138, 10}, "ignore case"},
            {Kind::Button, kAdd, {270, 256, 68, 14}, "Add"},
            {Kind::Button, kDelete, {340, 256, 68, 14}, "Delete"},
            {Kind::Button, kSave, {194, 282, 70, 14}, "Save", style::Default},
            {Kind::Button, kCancel, {268, 282, 70, 14}, "Cancel"},
            {Kind::Button, kHelp, {342, 282, 70, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

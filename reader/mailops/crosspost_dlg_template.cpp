// The crosspost dialog's template: data only.
#include "reader/mailops/crosspost_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CCrosspostDlg::Template()
{
    using namespace platform::ui;
    using D = CCrosspostDlg;
    static const DialogTemplate t{
        140,
        "Crosspostings",
        D::kDialogKey,
        {0, 0, 320, 232},
        {
            {Kind::Static, D::kAreasLabel, {6, 6, 240, 8}, "Crosspost the mail into these areas:"},
            {Kind::ListBox,
             D::kList,
             {6, 16, 308, 124},
             "",
             style::MultiSelect | style::TabStops | style::VScroll | style::HScroll},
            {Kind::GroupBox, D::kStyleFrame, {6, 144, 308, 58}, "Crosspost style"},
            {Kind::Radio, D::kUnmodified, {14, 156, 292, 10}, "Unmodified", style::Group},
            {Kind::Radio, D::kSummary, {14, 170, 292, 10}, "Include Crosspost header (Vesk Style)"},
            {Kind::Radio, D::kCrosspostedIn, {14, 184, 292, 10}, "Include Crosspost  header (GoldEdit Style)"},
            {Kind::Button, D::kCrosspost, {6, 212, 70, 14}, "Crosspost", style::Default},
            {Kind::Button, D::kCancel, {80, 212, 70, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {254, 212, 60, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

// The cost analysis window's template: data only.
#include "mailer/costs/cost_analysis_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CCostAnalysisDlg::Template()
{
    using namespace platform::ui;
    using D = CCostAnalysisDlg;
    static const DialogTemplate t{
        262,
        "Telephone-Cost Analyze",
        D::kDialogKey,
        {0, 0, 420, 232},
        {
            {Kind::ListView, D::kTable, {6, 6, 408, 150}, "", style::FullRowSelect | style::GridLines},
            {Kind::Static, D::kBeginLabel, {6, 162, 100, 8}, "Begin (dd.mm.yyyy):"},
            {Kind::Edit, D::kBegin, {6, 172, 100, 12}},
            {Kind::Static, D::kEndLabel, {112, 162, 100, 8}, "End (dd.mm.yyyy):"},
            {Kind::Edit, D::kEnd, {112, 172, 100, 12}},
            {Kind::Check, D::kSuppressEmpty, {218, 173, 196, 10}, "Supress empty"},
            {Kind::Button, D::kShowInterval, {6, 192, 136, 14}, "Display selected interval"},
            {Kind::Button, D::kShowAll, {148, 192, 90, 14}, "Display All"},
            {Kind::Button, D::kShowToday, {244, 192, 90, 14}, "Display today"},
            {Kind::Button, D::kSaveDefault, {6, 212, 100, 14}, "Save as default"},
            {Kind::Button, D::kClearLog, {112, 212, 100, 14}, "Clear Cost Info"},
            {Kind::Button, D::kWriteFile, {218, 212, 80, 14}, "Write to file"},
            {Kind::Button, D::kExit, {304, 212, 52, 14}, "Exit", style::Default},
            {Kind::Button, D::kHelp, {362, 212, 52, 14}, "Help"},
        },
        dialog_style::Resizable | dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer

// The fax setup's template: data only.
#include "mailer/fax/fax_cfg_dlg.h"

namespace mailer {

const platform::ui::DialogTemplate& CFaxCfgDlg::Template()
{
    using namespace platform::ui;
    using D = CFaxCfgDlg;
    static const DialogTemplate t{
        264,
        "Fax Setup",
        D::kDialogKey,
        {0, 0, 290, 178},
        {
            {Kind::Static, D::kViewerLabel, {8, 8, 250, 8}, "Command line for the fax viewer:"},
            {Kind::Edit, D::kViewer, {8, 19, 250, 12}},
            {Kind::Button, D::kPickViewer, {262, 18, 20, 14}, "..."},
            {Kind::Static, D::kBaseLabel, {8, 38, 250, 8}, "Base path for incoming fax:"},
            {Kind::Edit, D::kBaseFolder, {8, 49, 250, 12}},
            {Kind::Button, D::kPickBaseFolder, {262, 48, 20, 14}, "..."},
            {Kind::Static, D::kPageViewerLabel, {8, 68, 250, 8}, "Command line for raw .FAX - Viewer:"},
            {Kind::Edit, D::kPageViewer, {8, 79, 250, 12}},
            {Kind::Button, D::kPickPageViewer, {262, 78, 20, 14}, "..."},
            {Kind::GroupBox, D::kConversionFrame, {8, 100, 274, 52}, "Conversion settings:"},
            {Kind::Check, D::kNoConversion, {16, 112, 260, 10}, "Do not convert to TIF format"},
            {Kind::Check, D::kKeepRaw, {16, 124, 260, 10}, "Do not delete raw fax files."},
            {Kind::Check, D::kFallBack, {16, 136, 260, 10}, "Fall back to 19200 baud"},
            {Kind::Button, D::kSave, {102, 158, 56, 14}, "Save", style::Default},
            {Kind::Button, D::kCancel, {164, 158, 56, 14}, "Cancel"},
            {Kind::Button, D::kHelp, {226, 158, 56, 14}, "Help"},
        },
        dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace mailer

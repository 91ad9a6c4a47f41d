// The insert chooser's template: data only.
#include "reader/editor/choose_import_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CChooseImportDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{216,
                                  "Insert In Mail",
                                  "IDD_CHOOSE_IMPORT",
                                  {0, 0, 150, 92},
                                  {
                                      {Kind::Button, kTextImport, {10, 8, 130, 16}, "Text import", style::Default},
                                      {Kind::Button, kUuencode, {10, 28, 130, 16}, "Uuencode"},
                                      {Kind::Button, kMultimedia, {10, 48, 130, 16}, "Multimedia"},
                                      {Kind::Button, kCancel, {10, 70, 130, 14}, "Cancel"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

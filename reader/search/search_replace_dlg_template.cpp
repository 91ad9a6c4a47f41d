// The search and replace dialog's template: data only.
#include "reader/search/search_replace_dlg.h"

namespace reader {

const platform::ui::DialogTemplate& CSearchReplaceDlg::Template()
{
    using namespace platform::ui;
    using D = CSearchReplaceDlg;
    static const DialogTemplate t{243,
                                  "Seach and Replace",
                                  D::kDialogKey,
                                  {0, 0, 250, 92},
                                  {
                                      {Kind::Static, D::kSearchLabel, {8, 10, 50, 8}, "Search:"},
                                      {Kind::Edit, D::kSearch, {60, 8, 182, 12}},
                                      {Kind::Static, D::kReplaceLabel, {8, 28, 50, 8}, "Replace:"},
                                      {Kind::Edit, D::kReplace, {60, 26, 182, 12}},
                                      {Kind::Check, D::kIgnoreCase, {60, 44, 182, 10}, "Ignore Case"},
                                      {Kind::Check, D::kUserConvert, {60, 57, 182, 10}, "Use text replacement"},
                                      {Kind::Button, D::kOk, {128, 72, 54, 14}, "OK", style::Default},
                                      {Kind::Button, D::kCancel, {188, 72, 54, 14}, "Cancel"},
                                  },
                                  dialog_style::CenterOnDesktop};
    return t;
}

}  // namespace reader

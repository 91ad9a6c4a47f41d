// The mail templates dialog's template: data only.
#include "reader/editor/mail_template_dlg.h"

namespace reader {

namespace {

// One section: its label, list, edit and the column of buttons with the default numbers.
void AddSection(platform::ui::DialogTemplate& d, const CMailTemplateDlg::Section& k, int label, const char* title,
                int y, bool one_line)
{
    using namespace platform::ui;
    d.controls.push_back({Kind::Static, label, {8, y, 250, 8}, title});
    d.controls.push_back({Kind::ListBox, k.list, {8, y + 10, 250, 56}, "", style::VScroll | style::HScroll});
    if (one_line)
        d.controls.push_back({Kind::Edit, k.edit, {8, y + 68, 250, 12}});
    else
        d.controls.push_back(
            {Kind::Edit, k.edit, {8, y + 68, 250, 28}, "", style::MultiLine | style::WantReturn | style::VScroll});
    d.controls.push_back({Kind::Button, k.add, {264, y + 10, 60, 14}, "Add"});
    d.controls.push_back({Kind::Button, k.set, {328, y + 10, 60, 14}, "Set"});
    d.controls.push_back({Kind::Button, k.remove, {392, y + 10, 60, 14}, "Delete"});
    d.controls.push_back({Kind::Button, k.default_quote, {264, y + 30, 92, 14}, "Default Quote"});
    d.controls.push_back({Kind::Edit, k.quote_number, {360, y + 31, 40, 12}, "", style::ReadOnly | style::NoTabStop});
    d.controls.push_back({Kind::Button, k.default_new, {264, y + 48, 92, 14}, "Default New"});
    d.controls.push_back({Kind::Edit, k.new_number, {360, y + 49, 40, 12}, "", style::ReadOnly | style::NoTabStop});
}

}  // namespace

const platform::ui::DialogTemplate& CMailTemplateDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t = [] {
        DialogTemplate d{158, "New mail templates",         "IDD_MAIL_TEMPLATE", {0, 0, 460, 352},
                         {},  dialog_style::CenterOnDesktop};
        AddSection(d, kHeaders, kHeadersLabel, "Header templates:", 6, false);
        AddSection(d, kFooters, kFootersLabel, "Footer templates:", 110, false);
        AddSection(d, kOrigins, kOriginsLabel, "Origins:", 214, true);
        d.controls.push_back({Kind::Check, kOriginRandomQuote, {404, 245, 50, 10}, "random"});
        d.controls.push_back({Kind::Check, kOriginRandomNew, {404, 263, 50, 10}, "random"});
        d.controls.push_back({Kind::Static, kOriginsFileLabel, {8, 302, 74, 8}, "Origins File:"});
        d.controls.push_back({Kind::Edit, kOriginsFile, {84, 300, 154, 12}});
        d.controls.push_back({Kind::Button, kOriginsBrowse, {240, 300, 18, 12}, "..."});
        d.controls.push_back({Kind::Button, kSave, {264, 330, 60, 14}, "Save", style::Default});
        d.controls.push_back({Kind::Button, kCancel, {328, 330, 60, 14}, "Cancel"});
        d.controls.push_back({Kind::Button, kHelp, {392, 330, 60, 14}, "Help"});
        return d;
    }();
    return t;
}

}  // namespace reader

#include "reader/search/search_area_select_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "core/msgbase/area_database.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CSearchAreaSelectDlg;

constexpr int kTranslated[] = {D::kUse, D::kCancel};
const ui::TemplateRegistration kRegistration{&CSearchAreaSelectDlg::Template, kTranslated};
constexpr int kHorizontalExtent = 1000;

std::string g_choice;  // the user-interface thread's

}  // namespace

std::vector<std::string> LocalAreaLines()
{
    std::vector<std::string> lines;
    int count = 0;
    (void)core::DbGetAreaCount(count);
    for (int i = 0; i < count; ++i) {
        core::AreaRecord record;
        if (core::DbGetAreaByIndex(i, record) != core::AREADB_OK || !record.IsCarbonCopy())
            continue;
        std::string description = record.description.Get();
        description = description.substr(0, description.find('\n'));
        description = description.substr(0, description.find('\r'));
        lines.push_back(platform::win::OemToAnsi(record.tag.Get()) + "\t" + description);
    }
    return lines;
}

const std::string& SearchAreaChoice()
{
    return g_choice;
}

CSearchAreaSelectDlg::CSearchAreaSelectDlg() : Dialog(Template())
{
    On(kList, ui::Notify::DoubleClicked, [this] { OnOK(); });
}

bool CSearchAreaSelectDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    g_choice.clear();
    ui::ListBox list(*this, kList);
    list.SetTabStops({150, 190, 220, 400});
    list.SetHorizontalExtent(kHorizontalExtent);
    for (const std::string& line : LocalAreaLines())
        list.AddString(line);
    return true;
}

void CSearchAreaSelectDlg::OnOK()
{
    ui::ListBox list(*this, kList);
    const int sel = list.CurSel();
    if (sel < 0)
        return;
    const std::string line = list.Text(sel);
    g_choice = line.substr(0, line.find('\t'));
    EndDialog(ui::kIdOk);
}

void CSearchAreaSelectDlg::OnCancel()
{
    g_choice.clear();
    EndDialog(ui::kIdCancel);
}

}  // namespace reader

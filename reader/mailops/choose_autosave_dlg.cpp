#include "reader/mailops/choose_autosave_dlg.h"

#include <algorithm>

#include "core/dialogs/dialog_texts.h"
#include "core/msgbase/area_database.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "reader/reading/auto_save.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CChooseAutosaveDlg;

constexpr int kTranslated[] = {D::kOk, D::kCancel, D::kCreate};
const ui::TemplateRegistration kRegistration{&CChooseAutosaveDlg::Template, kTranslated};

}  // namespace

std::string AutoSaveTagOfName(std::string_view name)
{
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = name.find_last_not_of(' ');
    std::string trimmed(name.substr(first, last - first + 1));
    std::replace(trimmed.begin(), trimmed.end(), ' ', '_');
    return std::string(core::kAutoSavePrefix) + trimmed;
}

CChooseAutosaveDlg::CChooseAutosaveDlg() : Dialog(Template())
{
    On(kCreate, ui::Notify::Clicked, [this] { Create(); });
    On(kList, ui::Notify::DoubleClicked, [this] { OnOK(); });
}

bool CChooseAutosaveDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox list(*this, kList);
    int count = 0;
    (void)core::DbGetAreaCount(count);
    for (int i = 0; i < count; ++i) {
        core::AreaRecord record;
        if (core::DbGetAreaByIndex(i, record) == core::AREADB_OK && record.IsAutoSave())
            list.AddString(record.tag.Get());
    }
    list.SetCurSel(0);
    return true;
}

void CChooseAutosaveDlg::Create()
{
    const std::string tag = AutoSaveTagOfName(Text(kName));
    if (tag.empty()) {
        ui::MessageBeep();
        return;
    }
    ui::ListBox list(*this, kList);
    list.SetCurSel(list.AddString(tag));
}

void CChooseAutosaveDlg::OnOK()
{
    ui::ListBox list(*this, kList);
    const int sel = list.CurSel();
    if (sel < 0) {
        ui::MessageBeep();
        return;
    }
    SetUserAutoSaveTag(list.Text(sel));
    EndDialog(ui::kIdOk);
}

void CChooseAutosaveDlg::OnCancel()
{
    SetUserAutoSaveTag("");
    EndDialog(ui::kIdCancel);
}

}  // namespace reader

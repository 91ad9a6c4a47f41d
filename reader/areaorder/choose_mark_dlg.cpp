#include "reader/areaorder/choose_mark_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "platform/ui/box_style.h"
#include "platform/ui/template_registry.h"
#include "reader/prefs/preference_dialogs.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CChooseMarkDlg;

constexpr int kTranslated[] = {D::kSelected, D::kMarked, D::kSelectedAndMarked, D::kCancel};
const ui::TemplateRegistration kRegistration{&CChooseMarkDlg::Template, kTranslated};

}  // namespace

CChooseMarkDlg::CChooseMarkDlg(ui::Dialog* parent) : Dialog(Template(), parent)
{
    On(kSelected, ui::Notify::Clicked, [this] { Choose(kChoiceSelected); });
    On(kMarked, ui::Notify::Clicked, [this] { Choose(kChoiceMarked); });
    On(kSelectedAndMarked, ui::Notify::Clicked, [this] { Choose(kChoiceSelectedAndMarked); });
}

bool CChooseMarkDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    return true;
}

void CChooseMarkDlg::Choose(int picked)
{
    choice = picked;
    EndDialog(ui::kIdOk);
}

void CChooseMarkDlg::OnCancel()
{
    choice = kChoiceSelected;
    EndDialog(ui::kIdCancel);
}

int ChooseScope()
{
    CChooseMarkDlg dialog;
    if (dialog.DoModal() != ui::kIdOk)
        return kScopeCancel;
    switch (dialog.choice) {
    case CChooseMarkDlg::kChoiceMarked: return kScopeMarked;
    case CChooseMarkDlg::kChoiceSelectedAndMarked: return kScopeSelectedAndMarked;
    default: return kScopeSelected;
    }
}

}  // namespace reader

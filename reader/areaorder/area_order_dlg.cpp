#include "reader/areaorder/area_order_dlg.h"

#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "platform/ui/box_style.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/template_registry.h"
#include "reader/areaorder/area_order.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CAreaOrderDlg;

constexpr int kTranslated[] = {D::kOrder, D::kCancel, D::kHelp};
const ui::TemplateRegistration kRegistration{&CAreaOrderDlg::Template, kTranslated};

}  // namespace

CAreaOrderDlg::CAreaOrderDlg(ui::Dialog* parent) : Dialog(Template(), parent) {}

bool CAreaOrderDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::WireHelp(*this, kHelp, kHelpContext);
    ui::Edit(*this, kText).LimitText(kMaxText);
    if (text.size() > static_cast<std::size_t>(kMaxText))
        text.resize(kMaxText);
    SetText(kText, text);
    SetFocus(kText);
    return false;
}

void CAreaOrderDlg::OnOK()
{
    text = Text(kText);
    if (text.size() > static_cast<std::size_t>(kMaxText))
        text.resize(kMaxText);
    ManualAreaOrderList().Assign(ParseAreaOrder(text));
    EndDialog(ui::kIdOk);
}

}  // namespace reader

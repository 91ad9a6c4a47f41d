#include "reader/mailops/url_list_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "core/text/text_trim.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CUrlListDlg;

constexpr int kTranslated[] = {D::kAddressLabel, D::kUse, D::kCancel};
const ui::TemplateRegistration kRegistration{&CUrlListDlg::Template, kTranslated};

}  // namespace

std::string& ChosenInternetAddress()
{
    static std::string chosen;
    return chosen;
}

CUrlListDlg::CUrlListDlg(std::vector<std::string> addresses) : Dialog(Template()), m_addresses(std::move(addresses))
{
    const auto copy = [this] {
        ui::ListBox list(*this, kList);
        if (list.CurSel() >= 0)
            SetText(kAddress, list.Text(list.CurSel()));
    };
    On(kList, ui::Notify::SelChange, copy);
    On(kList, ui::Notify::DoubleClicked, [this, copy] {
        copy();
        OnOK();
    });
}

bool CUrlListDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ChosenInternetAddress().clear();
    ui::ListBox list(*this, kList);
    for (const std::string& address : m_addresses)
        list.AddString(address);
    if (list.Count() > 0) {
        list.SetCurSel(0);
        SetText(kAddress, list.Text(0));
    }
    return true;
}

void CUrlListDlg::OnOK()
{
    ChosenInternetAddress() = core::Trimmed(Text(kAddress));
    EndDialog(ui::kIdOk);
}

void CUrlListDlg::OnCancel()
{
    ChosenInternetAddress().clear();
    EndDialog(ui::kIdCancel);
}

}  // namespace reader

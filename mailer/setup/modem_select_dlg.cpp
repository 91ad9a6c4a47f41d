#include "mailer/setup/modem_select_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CModemSelectDlg;

constexpr int kTranslated[] = {D::kModemsLabel, D::kUse, D::kCancel};
const platform::ui::TemplateRegistration kRegistration{&CModemSelectDlg::Template, kTranslated};

// Beyond the list's width: the key after the TAB stays out of sight.
constexpr int kKeyTabStop = 2000;

}  // namespace

CModemSelectDlg::CModemSelectDlg(std::vector<std::string> lines, platform::ui::Dialog* parent)
    : Dialog(Template(), parent), m_lines(std::move(lines))
{
    On(kModems, ui::Notify::DoubleClicked, [this] { OnOK(); });
}

bool CModemSelectDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox list(*this, kModems);
    list.SetTabStops({kKeyTabStop});
    for (const std::string& line : m_lines)
        list.AddString(line);
    list.SetCurSel(m_lines.empty() ? -1 : 0);
    return true;
}

void CModemSelectDlg::OnOK()
{
    const int index = ui::ListBox(*this, kModems).CurSel();
    m_choice = index >= 0 && index < static_cast<int>(m_lines.size()) ? m_lines[static_cast<std::size_t>(index)] : "";
    EndDialog(kUse);
}

}  // namespace mailer

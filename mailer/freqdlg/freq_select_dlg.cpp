#include "mailer/freqdlg/freq_select_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "mailer/freqdlg/request_presets.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CFreqSelectDlg;

constexpr int kTranslated[] = {D::kAddressesLabel, D::kFilesLabel, D::kOk, D::kCancel, D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CFreqSelectDlg::Template, kTranslated};

}  // namespace

CFreqSelectDlg::CFreqSelectDlg(std::vector<std::string> addresses, std::vector<std::string> files)
    : Dialog(Template()), m_addresses(std::move(addresses)), m_files(std::move(files))
{
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CFreqSelectDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox addresses(*this, kAddresses);
    for (const std::string& line : m_addresses)
        addresses.AddString(line);
    addresses.SetCurSel(addresses.Count() > 0 ? 0 : -1);
    ui::ListBox files(*this, kFiles);
    for (const std::string& name : m_files)
        files.AddString(name);
    if (files.Count() > 0)
        files.SetSel(0, true);
    return true;
}

void CFreqSelectDlg::OnOK()
{
    FileRequestPresets& presets = RequestPresets();
    presets = {};
    const ui::ListBox addresses(*this, kAddresses);
    if (const int at = addresses.CurSel(); at >= 0)
        presets.address = addresses.Text(at);
    const ui::ListBox files(*this, kFiles);
    int taken = 0;
    for (const int index : files.SelectedItems()) {
        if (taken++ == kMaxSelections)
            break;
        if (!presets.names.empty())
            presets.names += ' ';
        presets.names += files.Text(index);
    }
    EndDialog(kOk);
}

}  // namespace mailer

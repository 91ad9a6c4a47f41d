#include "reader/mailops/change_dest_dlg.h"

#include "core/address/address_resolution.h"
#include "core/address/address_text.h"
#include "core/address/fido_address.h"
#include "core/address/node_lookup_service.h"
#include "core/catalog/show_message.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "platform/ui/box_style.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/template_registry.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CChangeDestDlg;

constexpr int kTranslated[] = {D::kOk,     D::kCancel,    D::kSystemLabel, D::kPhoneLabel, D::kPasswordLabel,
                               D::kReveal, D::kOtherLines};
const ui::TemplateRegistration kRegistration{&CChangeDestDlg::Template, kTranslated};

std::string Cut(std::string text, std::size_t limit)
{
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

std::string FirstWord(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    return std::string(text.substr(start, text.find(' ', start) - start));
}

}  // namespace

std::string& DestinationLine()
{
    static std::string line;
    return line;
}

CChangeDestDlg::CChangeDestDlg() : Dialog(Template())
{
    On(kReveal, ui::Notify::Clicked, [this] {
        const bool shown = GetCheck(kReveal) != 0;
        SetText(shown ? kPasswordShown : kPassword, Text(shown ? kPassword : kPasswordShown));
        Show(kPasswordShown, shown);
        Show(kPassword, !shown);
    });
    On(kOtherLines, ui::Notify::Clicked, [this] { OtherLines(); });
}

bool CChangeDestDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    for (int f = 1; f <= 6; ++f)
        (void)core::GetField(DestinationLine(), f, m_fields[f]);
    for (const int id : {kSystem, kPhone})
        ui::Edit(*this, id).LimitText(static_cast<int>(kMaxText));
    for (const int id : {kPassword, kPasswordShown})
        ui::Edit(*this, id).LimitText(static_cast<int>(kMaxPassword));
    SetText(kSystem, Cut(m_fields[1] + " " + m_fields[3], kMaxText));
    SetText(kPhone, Cut("#" + m_fields[4], kMaxText));
    SetText(kPassword, Cut(m_fields[5], kMaxPassword));
    return true;
}

std::string CChangeDestDlg::Password() const
{
    return Text(GetCheck(kReveal) != 0 ? kPasswordShown : kPassword);
}

bool CChangeDestDlg::Apply()
{
    std::string phone = Text(kPhone);
    if (!phone.starts_with('#')) {
        core::CFidoAddress address(phone);
        if (address.CompleteAddress(phone))
            address.SetAddress(address.Text());
        std::string number;
        if (!address.GetDialData(&number)) {
            SetFocus(kPhone);
            ui::Edit(*this, kPhone).SetSel(0, -1);
            return false;
        }
        phone = "#" + number;
        SetText(kPhone, phone);
    }
    const std::string system_address = FirstWord(Text(kSystem));
    m_fields[1] = system_address;
    m_fields[4] = phone.substr(1);
    m_fields[5] = Password();
    DestinationLine() = "\t" + m_fields[1] + "\t" + m_fields[2] + "\t" + m_fields[3] + "\t" + m_fields[4] + "\t" +
                        m_fields[5] + "\t" + m_fields[6] + "\t";
    return true;
}

void CChangeDestDlg::OnOK()
{
    if (Apply())
        EndDialog(ui::kIdOk);
}

void CChangeDestDlg::OtherLines()
{
    int zone = 0, net = 0, node = 0;
    core::NodeInfo info;
    if (core::ParseAddress(m_fields[1], zone, net, &node) < 3 ||
        !core::NodeLookup().FindNodeByAddress(zone, net, node, 0, info)) {
        core::ShowMessage("W_NOFSFIM");
        return;
    }
    // The other lines of a system are the nodelist entries of its sysop; the user picks one.
    std::string chosen, description;
    int error = 0;
    if (!core::ResolveAddress(info.sysop, chosen, description, true, false, false, &error, false, true))
        return;
    core::CFidoAddress address(chosen);
    core::NodeInfo line;
    if (!core::NodeLookup().FindNodeByAddress(address.Zone(), address.Net(), address.Node(), address.Point(), line)) {
        core::ShowMessage("W_NOFSFIM");
        return;
    }
    m_fields[3] = line.system;
    SetText(kSystem, Cut(address.GetText() + " " + line.system, kMaxText));
    // The phone edit takes the address: the OK steps look its dial data up.
    SetText(kPhone, Cut(address.Text(), kMaxText));
    (void)Apply();
}

}  // namespace reader

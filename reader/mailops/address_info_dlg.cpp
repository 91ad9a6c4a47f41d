#include "reader/mailops/address_info_dlg.h"

#include "core/address/address_resolution.h"
#include "core/address/address_text.h"
#include "core/address/node_lookup_service.h"
#include "core/address/online_times.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "core/text/text_trim.h"
#include "platform/ui/box_style.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/template_registry.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CAddressInfoDlg;

constexpr int kTranslated[] = {D::kEntryLabel, D::kNameLabel, D::kBbsLabel,      D::kLocationLabel, D::kInfoLabel,
                               D::kTimeLabel,  D::kSearch,    D::kPatternSearch, D::kHelp,          D::kClose};
const ui::TemplateRegistration kRegistration{&CAddressInfoDlg::Template, kTranslated};
constexpr int kFields[] = {D::kName, D::kBbs, D::kLocation, D::kInfo, D::kTime};

std::string NotDefined()
{
    return core::LangText2("not defined", "не указано");
}

}  // namespace

CAddressInfoDlg::CAddressInfoDlg(std::string text, bool direct)
    : Dialog(Template()), m_text(std::move(text)), m_direct(direct)
{
    On(kSearch, ui::Notify::Clicked, [this] { Lookup(false); });
    On(kPatternSearch, ui::Notify::Clicked, [this] { Lookup(true); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CAddressInfoDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    SetText(kEntry, m_text);
    if (!(m_direct && core::Trimmed(m_text).empty()))
        Lookup(false);
    return true;
}

void CAddressInfoDlg::OnOK()
{
    Lookup(false);
}

bool CAddressInfoDlg::Resolve(const std::string& entry, bool pattern, std::string& address)
{
    std::string description;
    int error = 0;
    if (core::ResolveAddress(entry, address, description, true, true, true, &error, pattern, false))
        return true;
    // A point the nodelist does not list: its boss node.
    int zone = 0, net = 0, node = 0;
    if (core::ParseAddress(address, zone, net, &node) >= 3) {
        const std::string boss = core::FormatFtnAddress(zone, net, node, 0);
        std::string boss_address;
        if (core::ResolveAddress(boss, boss_address, description, true, true, true, &error, pattern, false)) {
            SetCaption(core::LangText2("Address info: (Address of boss!)", "Информация об адресе: (Адрес босса!)"));
            address = boss_address;
            return true;
        }
    }
    for (const int id : kFields)
        SetText(id, "");
    SetCaption("");
    SetFocus(kEntry);
    ui::Edit(*this, kEntry).SetSel(0, -1);
    return false;
}

void CAddressInfoDlg::Lookup(bool pattern)
{
    std::string address = core::Trimmed(Text(kEntry));
    if (!m_direct) {
        if (!Resolve(address, pattern, address))
            return;
        SetText(kEntry, address);
    }
    int zone = 0, net = 0, node = 0, point = 0;
    (void)core::ParseAddress(address, zone, net, &node, &point);
    core::NodeInfo info;
    if (!core::NodeLookup().FindNodeByAddress(zone, net, node, point, info))
        return;
    SetText(kName, info.sysop);
    const std::string flags = info.rest.substr(0, info.rest.find('\n'));
    if (flags == core::AddressBookMark(core::UiLanguage() == core::kLangRussian)) {
        SetText(kBbs, flags);
        SetText(kTime, NotDefined());
        return;
    }
    SetText(kBbs, info.system + " (" + info.phone + ")");
    SetText(kLocation, info.location);
    SetText(kInfo, flags);
    std::string from, to;
    core::GetOnlineTimes(flags, from, to);
    SetText(kTime, from.empty() ? NotDefined() : from + "-" + to);
}

}  // namespace reader

#include "core/address/fido_address.h"

#include "core/address/address_text.h"
#include "core/catalog/show_message.h"
#include "platform/ui/box_style.h"

namespace core {

namespace {

std::string Bounded(std::string_view text)
{
    return std::string(text.substr(0, CFidoAddress::kMaxText));
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

CFidoAddress::CFidoAddress(std::string_view text)
{
    SetAddress(text);
}

void CFidoAddress::SetAddress(std::string_view text)
{
    m_zone = m_net = m_node = m_point = 0;
    m_name_flag = 0;
    if (!text.empty() && text.front() == '#') {
        m_name_flag = 1;
        m_text = Bounded(text);
        return;
    }
    if (text.find('~') != std::string_view::npos) {
        // A shortened file name cannot be read back as an address: the address stays 0, the text as it was.
        (void)ShowTextMessage("Detected problem with filename length!", "Error", platform::ui::kMbOk);
        return;
    }
    if (text.find('_') != std::string_view::npos)
        ParseAddressDir(text, &m_zone, &m_net, &m_node, &m_point);
    else
        ParseAddress(text, m_zone, m_net, &m_node, &m_point);
    m_text = TextForm();
}

void CFidoAddress::Set(int zone, int net, int node, int point)
{
    m_zone = zone;
    m_net = net;
    m_node = node;
    m_point = point;
}

std::string CFidoAddress::TextForm() const
{
    return IsName() ? m_text : FormatFtnAddress(m_zone, m_net, m_node, m_point);
}

std::string CFidoAddress::DirForm() const
{
    return IsName() ? m_text : FormatAddressDir(m_zone, m_net, m_node, m_point);
}

const std::string& CFidoAddress::GetText(std::string* out)
{
    m_text = TextForm();
    if (out)
        *out = m_text;
    return m_text;
}

const std::string& CFidoAddress::GetDirName(std::string* out)
{
    if (IsName())
        return m_text;
    m_text = DirForm();
    if (out)
        *out = m_text;
    return m_text;
}

void TranslateDialNumber(std::string& phone, const DialPrefixes& prefixes)
{
    if (!prefixes.country_pref.empty() && StartsWith(phone, prefixes.country_pref))
        phone = prefixes.country_repl + phone.substr(prefixes.country_pref.size());
    if (!prefixes.city_pref.empty() && StartsWith(phone, prefixes.city_pref))
        phone.erase(0, prefixes.city_pref.size());
    phone.insert(0, prefixes.internat_pref);
}

std::string CompleteAddressText(std::string_view boss_address, std::string_view text)
{
    int zone = 0;
    int net = 0;
    int node = 0;
    ParseAddress(boss_address, zone, net, &node);
    if (text.find('/') == std::string_view::npos)
        return Bounded(std::to_string(zone) + ":" + std::to_string(net) + "/" + std::string(text));
    if (text.find(':') == std::string_view::npos)
        return Bounded(std::to_string(zone) + ":" + std::string(text));
    return Bounded(text);
}

}  // namespace core

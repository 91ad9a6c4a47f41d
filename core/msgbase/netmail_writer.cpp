#include "core/msgbase/netmail_writer.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "core/address/address_text.h"
#include "core/catalog/show_message.h"
#include "core/lang/fido_date.h"
#include "core/lang/ui_language.h"
#include "core/lang/version_info.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "core/text/mail_reflow.h"
#include "platform/win/code_page.h"

namespace core {
namespace {

MailHeader::Address ParseShortAddress(std::string_view text)
{
    std::int16_t zone = 0, net = 0, node = 0, point = 0;
    (void)ParseAddressShort(text, zone, net, &node, &point);
    return {static_cast<std::uint16_t>(zone), static_cast<std::uint16_t>(net), static_cast<std::uint16_t>(node),
            static_cast<std::uint16_t>(point)};
}

// One kludge line: the byte 0x01, the formatted text and a CR.
template <class... Args> std::string Kludge(const char* format, Args... args)
{
    char line[128];
    std::snprintf(line, sizeof line, format, args...);
    return std::string(1, '\x01') + line + "\r";
}

}  // namespace

std::uint32_t NextMsgIdSerial()
{
    static std::mutex lock;
    static std::uint32_t last = 0;
    std::lock_guard guard(lock);
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    last = (last != 0 && now <= last) ? last + 1 : now;
    return last;
}

void BuildNetmail(const NetmailFields& f, std::uint32_t serial, std::int64_t now, MailHeader& h, std::string& text)
{
    h = MailHeader{};
    h.subject.Set(platform::win::AnsiToOem(f.subject));
    h.from.Set(platform::win::AnsiToOem(f.from_name));
    h.to.Set(platform::win::AnsiToOem(f.to_name));
    h.date.Set(FormatFidoDate(static_cast<std::time_t>(now)));
    h.record_size = static_cast<std::int32_t>(MailHeader::kSize);
    h.status = f.exported ? (kMailToExport | kMailExported) : kMailToExport;
    h.msgid_serial = serial;
    h.reception_time = static_cast<std::int32_t>(now);
    h.attributes = static_cast<std::uint16_t>((f.crash ? 0x0002 : 0) | (f.second_flag ? 0x2000 : 0));
    h.origin = ParseShortAddress(f.from_address);
    h.destination = ParseShortAddress(f.to_address);

    const auto& o = h.origin;
    const auto& d = h.destination;
    std::string raw = Kludge("INTL %d:%d/%d %d:%d/%d", d.zone, d.net, d.node, o.zone, o.net, o.node);
    if (o.point != 0)
        raw += Kludge("FMPT %d", o.point);
    if (d.point != 0)
        raw += Kludge("TOPT %d", d.point);
    raw += Kludge("MSGID: %d:%d/%d.%d %x", o.zone, o.net, o.node, o.point, serial);
    raw += Kludge("PID: %s", platform::win::AnsiToOem(GetVersionText(0)).c_str());
    raw += "\r\r";
    raw += platform::win::AnsiToOem(f.text);
    std::string tearline;
    BuildTearline(tearline, true);
    raw += tearline;
    raw += "\r";
    ExpandTabs(raw, text);
}

int WriteNetmail(const NetmailFields& fields)
{
    MailHeader header;
    std::string text;
    BuildNetmail(fields, NextMsgIdSerial(), std::time(nullptr), header, text);
    if (DbAddMail(0, header, text) != AREADB_OK) {
        ShowMessage("E_APPMFAILED");
        return 0;
    }
    if (!fields.exported && DbSetAreaScanFlag(0, 1) != AREADB_OK) {
        ShowMessage("E_MODFLAGSET");
        return 0;
    }
    return 1;
}

int WriteNetmail(std::string_view from_name, std::string_view from_address, std::string_view to_name,
                 std::string_view to_address, std::string_view subject, std::string_view text, bool crash,
                 bool second_flag, bool exported)
{
    NetmailFields f;
    f.from_name = from_name;
    f.from_address = from_address;
    f.to_name = to_name;
    f.to_address = to_address;
    f.subject = subject;
    f.text = text;
    f.crash = crash;
    f.second_flag = second_flag;
    f.exported = exported;
    return WriteNetmail(f);
}

void BuildTearline(std::string& out, bool to_oem)
{
    out = "---";
    if (ProfileGetInt(ProfileSection::Editor, "ClearTearline", 0) == 0)
        out += ' ' + ProfileGetString(ProfileSection::Editor, "Tearline", GetVersionText(0));
    if (to_oem)
        out = platform::win::AnsiToOem(out);
}

void GetSysopName(std::string& out, bool last_name_first)
{
    const std::string first = ProfileGetString(ProfileSection::Common, "FirstName", "");
    const std::string second = ProfileGetString(ProfileSection::Common, "SecondName", "");
    out = last_name_first ? second + " " + first : first + " " + second;
}

void BuildNewAreaNotice(std::string_view tag, MailHeader& header, std::string& text)
{
    const std::string format =
        LangText3("Der Nachrichtenbereich _%s_ wurde neu erstellt\n\r\n\r", "The area _%s_ has been created\n\r\n\r",
                  "Создана область _%s_\n\r*проверьте установленные по умолчанию настройки области*\n\r");
    const std::string tag_text(tag);
    std::vector<char> body(tag_text.size() + format.size() + 1);
    std::snprintf(body.data(), body.size(), format.c_str(), tag_text.c_str());

    NetmailFields f;
    f.from_name = LangText2("Echo-manager", "Эхо-менеджер");
    GetSysopName(f.to_name, false);
    f.subject = LangText2("Local Notification", "Локальное уведомление");
    f.text = body.data();
    f.exported = true;
    BuildNetmail(f, NextMsgIdSerial(), std::time(nullptr), header, text);
}

void WriteNewAreaNotice(std::string_view tag)
{
    MailHeader header;
    std::string text;
    BuildNewAreaNotice(tag, header, text);
    if (DbOpenAreaFiles(0) != AREADB_OK)
        return;
    if (DbAddMail(0, header, text) != AREADB_OK) {
        ShowMessage("E_APPMFAILED");
        return;
    }
    (void)DbUpdateReadInfo(0);
}

}  // namespace core

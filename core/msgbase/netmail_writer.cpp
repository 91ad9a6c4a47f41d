#include "core/msgbase/netmail_writer.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "core/address/address_text.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/msgbase_env.h"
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

std::string Format(const char* format, int a, int b, int c, int d, int e, int f)
{
    char line[128];
    std::snprintf(line, sizeof line, format, a, b, c, d, e, f);
    return line;
}

std::string Ansi(const char* utf8)
{
    return platform::win::FromUtf8(utf8, platform::win::CurrentCodePages().ansi);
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
    h.date.Set(env::FormatFidoDate(now));
    h.record_size = static_cast<std::int32_t>(MailHeader::kSize);
    h.status = f.exported ? (kMailToExport | kMailExported) : kMailToExport;
    h.msgid_serial = serial;
    h.reception_time = static_cast<std::int32_t>(now);
    h.attributes = static_cast<std::uint16_t>((f.crash ? 0x0002 : 0) | (f.second_flag ? 0x2000 : 0));
    h.origin = ParseShortAddress(f.from_address);
    h.destination = ParseShortAddress(f.to_address);

    const auto& o = h.origin;
    const auto& d = h.destination;
    std::string raw = Format("\x01INTL %d:%d/%d %d:%d/%d\r", d.zone, d.net, d.node, o.zone, o.net, o.node);
    if (o.point != 0)
        raw += Format("\x01" "FMPT %d\r", o.point, 0, 0, 0, 0, 0);
    if (d.point != 0)
        raw += Format("\x01TOPT %d\r", d.point, 0, 0, 0, 0, 0);
    char msgid[96];
    std::snprintf(msgid, sizeof msgid, "\x01MSGID: %d:%d/%d.%d %x\r", o.zone, o.net, o.node, o.point, serial);
    raw += msgid;
    raw += "\x01PID: " + platform::win::AnsiToOem(env::VersionText()) + "\r";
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
    if (env::ProfileInt(1, "ClearTearline", 0) == 0)
        out += " " + env::ProfileString(1, "Tearline", env::VersionText().c_str());
    if (to_oem)
        out = platform::win::AnsiToOem(out);
}

void GetSysopName(std::string& out, bool last_name_first)
{
    const std::string first = env::ProfileString(0, "FirstName", "");
    const std::string second = env::ProfileString(0, "SecondName", "");
    out = last_name_first ? second + " " + first : first + " " + second;
}

void WriteNewAreaNotice(std::string_view tag)
{
    const int language = env::UiLanguage();
    const char* format = language == 1   ? "Der Nachrichtenbereich _%s_ wurde neu erstellt\n\r\n\r"
                         : language == 2 ? nullptr
                                         : "The area _%s_ has been created\n\r\n\r";
    const std::string russian_format =
        Ansi("Создана область _%s_\n\r*проверьте установленные по умолчанию настройки области*\n\r");
    const std::string tag_text(tag);
    std::vector<char> text(tag_text.size() + 256);
    std::snprintf(text.data(), text.size(), format ? format : russian_format.c_str(), tag_text.c_str());

    NetmailFields f;
    f.from_name = language == 2 ? Ansi("Эхо-менеджер") : "Echo-manager";
    GetSysopName(f.to_name, false);
    f.subject = language == 2 ? Ansi("Локальное уведомление") : "Local Notification";
    f.text = text.data();
    f.exported = true;
    if (DbOpenAreaFiles(0) != AREADB_OK)
        return;
    (void)WriteNetmail(f);
    (void)DbUpdateReadInfo(0);
}

}  // namespace core

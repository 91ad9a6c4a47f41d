#include "mailproc/areafix/areafix_mail.h"

#include <cstdio>
#include <ctime>

#include "core/catalog/show_message.h"
#include "core/lang/fido_date.h"
#include "core/lang/version_info.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/netmail_writer.h"
#include "core/text/mail_reflow.h"
#include "platform/win/code_page.h"

namespace mailproc {

namespace {

// The address as "%hu:%hu/%hu.%hu" reads it: the parts up to the first that does not match, the rest 0.
core::MailHeader::Address ReadAddress(const std::string& text)
{
    unsigned short zone = 0, net = 0, node = 0, point = 0;
    (void)std::sscanf(text.c_str(), "%hu:%hu/%hu.%hu", &zone, &net, &node, &point);
    return {zone, net, node, point};
}

template <class... Args> std::string Kludge(const char* format, Args... args)
{
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string line(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    std::snprintf(line.data(), line.size(), format, args...);
    line.pop_back();
    return '\x01' + line + '\r';
}

}  // namespace

bool BossWantsPlus(const std::string& boss_line)
{
    return core::BossLineField(boss_line, kBossAreafixPlus).starts_with('1');
}

void BuildAreafixMail(const std::string& boss_line, const std::vector<std::string>& lines, std::uint32_t serial,
                      std::int64_t now, core::MailHeader& h, std::string& text)
{
    const std::string own = core::BossLineField(boss_line, core::kBossOwnAddress);
    h = core::MailHeader{};
    h.subject.Set(core::BossLineField(boss_line, kBossAreafixPassword));
    h.date.Set(core::FormatFidoDate(static_cast<std::time_t>(now)));
    h.to.Set(core::BossLineField(boss_line, kBossAreafixName));
    std::string sysop;
    core::GetSysopName(sysop, false);
    h.from.Set(platform::win::AnsiToOem(sysop));
    h.record_size = static_cast<std::int32_t>(core::MailHeader::kSize);
    h.status = core::kMailToExport;
    h.msgid_serial = serial;
    h.reception_time = static_cast<std::int32_t>(now);
    h.origin = ReadAddress(own);
    h.destination = ReadAddress(core::BossLineField(boss_line, core::kBossAddress));

    const auto& o = h.origin;
    const auto& d = h.destination;
    std::string raw = Kludge("INTL %d:%d/%d %d:%d/%d", d.zone, d.net, d.node, o.zone, o.net, o.node);
    raw += Kludge("FMPT %d", o.point);
    raw += Kludge("MSGID: %s %x", own.c_str(), serial);
    raw += Kludge("PID: %s", core::GetVersionText(0).c_str());
    raw += "\r\r";
    for (const std::string& line : lines)
        raw += line + '\r';
    raw += "\r\r";
    std::string tearline;
    core::BuildTearline(tearline, true);
    raw += tearline + '\r';
    core::ExpandTabs(raw, text);
}

int WriteAreafixMail(const std::string& boss_line, const std::vector<std::string>& lines)
{
    core::MailHeader header;
    std::string text;
    BuildAreafixMail(boss_line, lines, core::NextMsgIdSerial(), std::time(nullptr), header, text);
    if (core::DbAddMail(0, header, text) != core::AREADB_OK) {
        (void)core::ShowMessage("E_APPMFAILED");
        return 0;
    }
    if (core::DbSetAreaScanFlag(0, 1) != core::AREADB_OK) {
        (void)core::ShowMessage("E_MODFLAGSET");
        return 0;
    }
    (void)core::ShowMessage("M_ECHOSEND");
    return 1;
}

}  // namespace mailproc

#include "core/lines/incoming_times.h"

#include "core/address/address_text.h"
#include "core/config/tab_fields.h"
#include "core/lines/call_clock.h"
#include "core/lines/line_lists.h"
#include "platform/win/clock.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace core {

namespace {

// Fields of a schedule line.
constexpr int kFrom = 0;
constexpr int kTo = 1;
constexpr int kModem1 = 2;
constexpr int kModem2 = 3;
constexpr int kIsdn = 4;
constexpr int kMailbox = 5;
constexpr int kEmsi = 6;
constexpr int kMonday = 7;  // to Saturday at 12
constexpr int kSunday = 13;
constexpr int kFax = 14;
constexpr int kVoice = 15;

std::atomic<int> g_accept_modem1{0};
std::atomic<int> g_accept_modem2{0};
std::atomic<int> g_accept_isdn{0};

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)GetField(line, n, field);
    return field;
}

bool Flag(std::string_view line, int n)
{
    return Field(line, n) == "1";
}

// "hh:mm" as minutes since midnight; what does not read counts as 0.
int Minutes(std::string_view text)
{
    int hours = 0;
    int minutes = 0;
    int* const outs[] = {&hours, &minutes};
    ScanFields(text, ":", outs, 2);
    return hours * 60 + minutes;
}

bool Holds(std::string_view line, int weekday, int now)
{
    const int day_field = weekday == 0 ? kSunday : kMonday + weekday - 1;
    if (!Flag(line, day_field))
        return false;
    const int from = Minutes(Field(line, kFrom));
    const int to = Minutes(Field(line, kTo));
    if (to >= from)
        return from <= now && now < to;
    return now >= from || now <= to;
}

bool ReadsAsTime(const std::string& text)
{
    int hours = 0;
    int minutes = 0;
    return std::sscanf(text.c_str(), "%d:%d", &hours, &minutes) == 2;
}

}  // namespace

IncomingEntry ParseIncomingLine(std::string_view line)
{
    IncomingEntry e;
    e.from = Field(line, kFrom);
    e.to = Field(line, kTo);
    e.modem1 = Flag(line, kModem1);
    e.modem2 = Flag(line, kModem2);
    e.isdn = Flag(line, kIsdn);
    e.mailbox = Flag(line, kMailbox);
    e.emsi = Flag(line, kEmsi);
    for (std::size_t d = 0; d < e.days.size(); ++d)
        e.days[d] = Flag(line, kMonday + static_cast<int>(d));
    e.fax = Flag(line, kFax);
    e.voice = Flag(line, kVoice);
    return e;
}

const char* MakeIncomingLine(const IncomingEntry& e, std::string& line)
{
    line.clear();
    bool any_day = false;
    for (const bool day : e.days)
        any_day = any_day || day;
    if (!any_day)
        return "E_NOTASWDD";
    if (!e.mailbox && !e.emsi && !e.fax)
        return "E_NOTACSV";
    if (!e.modem1 && !e.modem2 && !e.isdn)
        return "E_NOTASMAD";
    if (!ReadsAsTime(e.from))
        return "E_WFIFF";
    if (!ReadsAsTime(e.to))
        return "E_WFITF";
    const auto flag = [](bool on) { return on ? "\t1" : "\t0"; };
    line = e.from + '\t' + e.to;
    for (const bool on : {e.modem1, e.modem2, e.isdn, e.mailbox, e.emsi})
        line += flag(on);
    for (const bool day : e.days)
        line += flag(day);
    line += flag(e.fax);
    line += flag(e.voice);
    return nullptr;
}

const char* CheckLineSplitter(int devices, int lower, int upper)
{
    if (devices != 0 && (lower <= 0 || upper <= 0 || upper < lower))
        return "E_WFSPCA";
    return nullptr;
}

IncomingAccept EvaluateIncomingTimes(const std::vector<std::string>& lines, bool switched_off, int weekday,
                                     int minute_of_day)
{
    IncomingAccept accept;
    if (switched_off)
        return accept;
    for (const std::string& line : lines) {
        if (!Holds(line, weekday, minute_of_day))
            continue;
        int modem_services = 0;
        if (Flag(line, kEmsi))
            modem_services |= 1;
        if (Flag(line, kMailbox))
            modem_services |= 2;
        if (Flag(line, kVoice))
            modem_services |= 8;
        int isdn_services = modem_services;
        if (Flag(line, kFax))
            modem_services |= 4;
        if (Flag(line, kEmsi))
            isdn_services |= 4;
        if (Flag(line, kModem1)) {
            accept.devices |= kIncomingModem1;
            accept.services |= modem_services;
        }
        if (Flag(line, kModem2)) {
            accept.devices |= kIncomingModem2;
            accept.services |= modem_services;
        }
        if (Flag(line, kIsdn)) {
            accept.devices |= kIncomingIsdn;
            accept.services |= isdn_services;
        }
    }
    return accept;
}

AcceptSwitches CurrentAcceptSwitches()
{
    return {g_accept_modem1.load(), g_accept_modem2.load(), g_accept_isdn.load()};
}

}  // namespace core

namespace core {

int CheckIncomingTimes(int* devices, int* services)
{
    if (devices)
        *devices = 0;
    if (services)
        *services = 0;
    const CConfigList list = IncomingTimesListCopy();
    const platform::win::LocalTime local = platform::win::ToLocalTime(static_cast<std::time_t>(CallClockNow()));
    const IncomingAccept accept =
        EvaluateIncomingTimes(list.Items(), list.INT1 != 0, local.day_of_week, local.hour * 60 + local.minute);
    g_accept_modem1.store((accept.devices & kIncomingModem1) ? 1 : 0);
    g_accept_modem2.store((accept.devices & kIncomingModem2) ? 1 : 0);
    g_accept_isdn.store((accept.devices & kIncomingIsdn) ? 1 : 0);
    if (devices)
        *devices = accept.devices;
    if (services)
        *services = accept.services;
    return 1;
}

}  // namespace core

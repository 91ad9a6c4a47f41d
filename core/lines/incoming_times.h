#pragma once
// The weekly schedule of "incomet.cfg": which devices (first modem, second modem, ISDN) accept calls now and
// for which services. Each line holds 16 TAB fields: from, to ("hh:mm"), three device flags, service flags,
// and a flag per weekday.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Device bits.
constexpr int kIncomingModem1 = 1;
constexpr int kIncomingModem2 = 2;
constexpr int kIncomingIsdn = 4;

struct IncomingAccept
{
    int devices = 0;   // kIncoming... bits of the devices that accept now
    int services = 0;  // 1 EMSI calls, 2 mailbox calls, 4 fax (for ISDN: EMSI calls), 8 voice
};

// Evaluates the schedule lines for a local weekday (0 Sunday to 6 Saturday) and a time of day in minutes.
// A window whose end lies before its start runs over midnight. switched_off: nothing accepts.
IncomingAccept EvaluateIncomingTimes(const std::vector<std::string>& lines, bool switched_off, int weekday,
                                     int minute_of_day);

// One schedule line as its setup shows it.
struct IncomingEntry
{
    std::string from;  // "hh:mm"
    std::string to;
    bool modem1 = false;
    bool modem2 = false;
    bool isdn = false;
    bool mailbox = false;
    bool emsi = false;
    std::array<bool, 7> days{};  // Monday to Sunday
    bool fax = false;
    bool voice = false;
};

IncomingEntry ParseIncomingLine(std::string_view line);
// The line of an entry, checked in this order: a day ("E_NOTASWDD"), a service among mailbox calls, EMSI calls
// and fax ("E_NOTACSV"), a device ("E_NOTASMAD"), from and to reading as "%d:%d" ("E_WFIFF", "E_WFITF"). The
// message key of the first check that fails, with line left empty; null when the line is made.
const char* MakeIncomingLine(const IncomingEntry& entry, std::string& line);
// The line splitter's ring interval: with a device chosen both bounds must be above 0 and upper not below
// lower; "E_WFSPCA" when not, else null.
const char* CheckLineSplitter(int devices, int lower, int upper);

// The accept switches the listener consults: one per device, set by CheckIncomingTimes.
struct AcceptSwitches
{
    int modem1 = 0;
    int modem2 = 0;
    int isdn = 0;
};
AcceptSwitches CurrentAcceptSwitches();

// Evaluates "incomet.cfg" (its first header integer switches incoming calls off) for now, sets the accept
// switches and the two outputs; returns 1.
int CheckIncomingTimes(int* devices, int* services);

}  // namespace core

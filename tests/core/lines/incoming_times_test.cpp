#include "core/lines/incoming_times.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// from, to, modem1, modem2, isdn, mailbox, emsi, Mo..Sa, Su, fax, voice
std::string Line(const char* from, const char* to, const char* devices, const char* services, const char* days)
{
    std::string line = std::string(from) + "\t" + to;
    for (int i = 0; i < 3; ++i)
        line += std::string("\t") + devices[i];
    line += std::string("\t") + services[0] + "\t" + services[1];  // mailbox, EMSI
    for (int i = 0; i < 7; ++i)
        line += std::string("\t") + days[i];
    line += std::string("\t") + services[2] + "\t" + services[3];  // fax, voice
    return line;
}

int Minute(int h, int m)
{
    return h * 60 + m;
}

TEST(IncomingTimes, WindowsAcrossMidnight)
{
    const std::vector<std::string> lines = {Line("22:00", "06:00", "100", "0100", "1111111")};
    struct Case
    {
        int weekday;
        int minute;
        bool holds;
    };
    // 6:00, the end of a window over midnight, still holds.
    const Case cases[] = {
        {3, Minute(23, 30), true}, {3, Minute(5, 0), true},    {3, Minute(6, 0), true},  {3, Minute(6, 1), false},
        {3, Minute(12, 0), false}, {3, Minute(21, 59), false}, {3, Minute(22, 0), true}, {0, Minute(0, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minute);
        const IncomingAccept a = EvaluateIncomingTimes(lines, false, c.weekday, c.minute);
        EXPECT_EQ(a.devices, c.holds ? kIncomingModem1 : 0);
        EXPECT_EQ(a.services, c.holds ? 1 : 0);
    }
}

TEST(IncomingTimes, DaytimeWindowEndsBeforeItsEnd)
{
    const std::vector<std::string> lines = {Line("08:00", "18:00", "010", "1000", "1111100")};
    EXPECT_EQ(EvaluateIncomingTimes(lines, false, 1, Minute(8, 0)).devices, kIncomingModem2);
    EXPECT_EQ(EvaluateIncomingTimes(lines, false, 1, Minute(18, 0)).devices, 0);
    EXPECT_EQ(EvaluateIncomingTimes(lines, false, 5, Minute(12, 0)).devices, kIncomingModem2);  // Friday
    EXPECT_EQ(EvaluateIncomingTimes(lines, false, 6, Minute(12, 0)).devices, 0);                // Saturday
    EXPECT_EQ(EvaluateIncomingTimes(lines, false, 0, Minute(12, 0)).devices, 0);                // Sunday
    EXPECT_EQ(EvaluateIncomingTimes(lines, false, 1, Minute(12, 0)).services, 2);               // mailbox calls
}

TEST(IncomingTimes, ServiceBitsPerDevice)
{
    struct Case
    {
        const char* devices;
        const char* services;
        int want_devices;
        int want_services;
    };
    const Case cases[] = {
        {"100", "0100", 1, 1},                          // EMSI on a modem
        {"100", "0010", 1, 4},                          // fax on a modem
        {"100", "0001", 1, 8},                          // voice
        {"100", "1000", 1, 2},                          // mailbox
        {"001", "0100", 4, 5},                          // EMSI on ISDN also sets bit 4
        {"001", "0010", 4, 0},                          // fax is no ISDN service
        {"111", "1111", 7, 15}, {"000", "1111", 0, 0},  // no device, no services
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.devices) + " " + c.services);
        const std::vector<std::string> lines = {Line("00:00", "23:59", c.devices, c.services, "1111111")};
        const IncomingAccept a = EvaluateIncomingTimes(lines, false, 2, Minute(10, 0));
        EXPECT_EQ(a.devices, c.want_devices);
        EXPECT_EQ(a.services, c.want_services);
    }
}

TEST(IncomingTimes, EntriesAddUpAndTheSwitchTurnsAllOff)
{
    const std::vector<std::string> lines = {
        Line("00:00", "12:00", "100", "0100", "1111111"), Line("10:00", "20:00", "001", "1000", "1111111"),
        Line("10:00", "20:00", "010", "0010", "2222222"),  // a day flag must be exactly "1"
    };
    const IncomingAccept a = EvaluateIncomingTimes(lines, false, 4, Minute(11, 0));
    EXPECT_EQ(a.devices, kIncomingModem1 | kIncomingIsdn);
    EXPECT_EQ(a.services, 1 | 2);
    EXPECT_EQ(EvaluateIncomingTimes(lines, true, 4, Minute(11, 0)).devices, 0);
}

TEST(IncomingTimes, SetupEntriesAreCheckedInOrderAndReadBack)
{
    IncomingEntry good;
    good.from = "22:00";
    good.to = "6:30";
    good.modem1 = good.isdn = good.emsi = good.fax = true;
    good.days = {true, false, false, false, false, false, true};
    std::string line;
    ASSERT_EQ(MakeIncomingLine(good, line), nullptr);
    EXPECT_EQ(line, "22:00\t6:30\t1\t0\t1\t0\t1\t1\t0\t0\t0\t0\t0\t1\t1\t0");
    const IncomingEntry back = ParseIncomingLine(line);
    std::string again;
    ASSERT_EQ(MakeIncomingLine(back, again), nullptr);
    EXPECT_EQ(again, line);
    // The line works in the schedule: Monday 23:00 on the first modem and ISDN.
    EXPECT_EQ(EvaluateIncomingTimes({line}, false, 1, 23 * 60).devices, kIncomingModem1 | kIncomingIsdn);

    struct Case
    {
        const char* what;
        IncomingEntry entry;
        const char* key;
    };
    const auto with = [&](auto change) {
        IncomingEntry e = good;
        change(e);
        return e;
    };
    const Case cases[] = {
        {"no day (and nothing else)", IncomingEntry{}, "E_NOTASWDD"},
        {"only voice", with([](IncomingEntry& e) { e.emsi = e.fax = e.mailbox = false, e.voice = true; }), "E_NOTACSV"},
        {"no device", with([](IncomingEntry& e) { e.modem1 = e.isdn = false; }), "E_NOTASMAD"},
        {"from not a time", with([](IncomingEntry& e) { e.from = "22"; }), "E_WFIFF"},
        {"to not a time", with([](IncomingEntry& e) { e.to = "x:30"; }), "E_WFITF"},
        {"both bad: from first", with([](IncomingEntry& e) { e.from = e.to = ""; }), "E_WFIFF"},
    };
    for (const Case& c : cases) {
        std::string refused = "left over";
        EXPECT_STREQ(MakeIncomingLine(c.entry, refused), c.key) << c.what;
        EXPECT_EQ(refused, "") << c.what;
    }
}

TEST(IncomingTimes, LineSplitterInterval)
{
    EXPECT_EQ(CheckLineSplitter(0, 0, 0), nullptr);  // no device: not checked
    EXPECT_EQ(CheckLineSplitter(1, 3, 5), nullptr);
    EXPECT_EQ(CheckLineSplitter(2, 4, 4), nullptr);
    EXPECT_STREQ(CheckLineSplitter(1, 5, 3), "E_WFSPCA");
    EXPECT_STREQ(CheckLineSplitter(3, 0, 5), "E_WFSPCA");
    EXPECT_STREQ(CheckLineSplitter(1, 2, 0), "E_WFSPCA");
}

}  // namespace
}  // namespace core

// The call histories: the line of a call, and the list that keeps the last 500.
#include <gtest/gtest.h>

#include <ctime>

#include "core/config/config_list.h"
#include "mailer/transfer/call_history.h"
#include "tests/mailer/transfer/transfer_station.h"

namespace {

using mailertest::TransferStation;

class CallHistory : public TransferStation
{
};

std::time_t Local(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(CallHistoryLine, FieldsAndCuts)
{
    mailer::RemoteSessionData remote;
    remote.main_aka = {2, 5020, 1, 0};
    remote.sysop = "Ann\tSysop";  // a TAB would make a field of its own
    remote.phone = "7-095-123-4567";
    remote.location = "Moscow, Russia, Third Planet From The Sun";
    const std::time_t start = Local(2026, 3, 7, 9, 5, 2);
    mailer::CallHistoryRecord r = mailer::MakeHistoryRecord(remote, start, start + 3723);
    EXPECT_EQ(mailer::FormatHistoryLine(r, false),
              "03/07/26 09:05:02\t2:5020/1.0 Ann Sysop (7-095-123-4567)\tMoscow, Russia, Third Pla\t01:02:03");
    remote.sysop = "A very long sysop name that goes on and on";
    r = mailer::MakeHistoryRecord(remote, start, start - 10);  // a clock that went back counts 0
    r.charge = 12.5;
    EXPECT_EQ(mailer::FormatHistoryLine(r, true), "03/07/26 09:05:02\t2:5020/1.0 A very long sysop name that goes o\t"
                                                  "Moscow, Russia, Third Pla\t00:00:00\t(=12.50)");
}

TEST_F(CallHistory, The501stLineDropsTheOldest)
{
    mailer::CallHistoryRecord r;
    r.main_aka = {2, 5020, 1, 0};
    for (int i = 0; i < 501; ++i) {
        r.duration_seconds = i;
        ASSERT_EQ(mailer::AppendCallHistory(true, r), 1);
    }
    core::CConfigList list;
    ASSERT_EQ(list.LoadList(mailer::CallHistoryPath(true), 0), 1);
    ASSERT_EQ(list.GetCount(), 500);
    EXPECT_NE(list.GetHead().find("\t00:00:01"), std::string::npos) << list.GetHead();
    EXPECT_NE(list.GetTail().find("\t00:08:20"), std::string::npos) << list.GetTail();
    EXPECT_EQ(mailer::AppendCallHistory(false, r), 1);
    ASSERT_EQ(list.LoadList(mailer::CallHistoryPath(false), 0), 1);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_NE(list.GetTail().find("\t(=0.00)"), std::string::npos);
}

}  // namespace

// The local notification of an ended event, byte for byte in three languages, stored in NETMAIL as already sent;
// its switch; and the event log's list with its trim.
#include "mailproc/events/event_infomail.h"

#include <gtest/gtest.h>

#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/mail_header.h"
#include "mailproc/events/event_flags.h"
#include "mailproc/events/event_log.h"
#include "tests/mailproc/inbound/station_fixture.h"

namespace {

using namespace mailproc;

class Infomail : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        WriteProfile("Common", "FirstName", "Ivan");
        WriteProfile("Common", "SecondName", "Petrov");
        m_record.name = "Night";
        m_record.start = "22:00";
        m_record.end = "6:00";
        m_record.target = "2:5020/1";
        m_record.tries = 3;
        m_now.year = 2026;
        m_now.month = 3;
        m_now.day = 7;
        m_now.hour = 5;
        m_now.minute = 4;
        m_now.second = 9;
        ClearEventLog();
        SetEventLogClock([] { return std::string("01:02:03"); });
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        SetEventLogClock({});
        SetEventLogSink({});
        ClearEventLog();
        StationTest::TearDown();
    }
    std::vector<core::MailHeader> Netmail()
    {
        std::vector<core::MailHeader> out;
        core::MailHeader h;
        for (auto r = core::DbReadFirstHeader(0, h); r == core::AREADB_OK; r = core::DbReadNextHeader(0, h))
            out.push_back(h);
        return out;
    }

    EventRecord m_record;
    platform::win::LocalTime m_now;
};

TEST_F(Infomail, TextsInThreeLanguages)
{
    struct Case
    {
        int language;
        bool success;
        const char* from;
        const char* subject;
        const char* text;
    };
    const Case cases[] = {
        {core::kLangEnglish, true, "Event-manager", "Local Notification",
         "Event Night allowed to run [22:00-6:00],\r\ncalling System 2:5020/1 \r\nhas _successfully completed_ at "
         "03/07/26 05:04:09.\r\n\r\n3 tries were done.\r\n\r\n"},
        {core::kLangGerman, false, "Event-manager", "Local Notification",
         "\r\n\r\nEvent Night mit der Zeitscheibe [22:00-6:00],\r\nhat bei System 2:5020/1 angerufen,\r\nund wurde am "
         "_abgebrochen_ 03/07/26 05:04:09.\r\n\r\n3 Versuch(e) wurden unternommen.\r\n\r\n"},
        {core::kLangRussian, true, "Менеджер событий", "Локальное уведомление",
         "Событие Night в период [22:00-6:00],\r\nВызов системы 2:5020/1 \r\n_успешно завершено_ в 03/07/26 "
         "05:04:09.\r\n\r\nБыло выполнено 3 попыток дозвона.\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        core::SetUiLanguage(c.language);
        const core::NetmailFields f = BuildEventInfomail(m_record, c.success, m_now);
        EXPECT_EQ(f.from_name, core::AnsiText(c.from));
        EXPECT_EQ(f.from_address, "");
        EXPECT_EQ(f.to_name, "Ivan Petrov");
        EXPECT_EQ(f.to_address, "");
        EXPECT_EQ(f.subject, core::AnsiText(c.subject));
        EXPECT_EQ(f.text, core::AnsiText(c.text));
        EXPECT_TRUE(f.exported);
        EXPECT_FALSE(f.crash);
        EXPECT_FALSE(f.second_flag);
    }
}

TEST_F(Infomail, StoredInNetmailAsSentUnlessSwitchedOff)
{
    const std::size_t before = Netmail().size();
    WriteEventInfomail(m_record, true, m_now);
    const std::vector<core::MailHeader> mails = Netmail();
    ASSERT_EQ(mails.size(), before + 1);
    EXPECT_NE(mails.back().status & core::kMailExported, 0u);
    EXPECT_EQ(mails.back().subject.Get(), "Local Notification");
    EXPECT_EQ(core::DbGetAreaScanFlag(0), 0);  // nothing for the scanner to export
    EXPECT_EQ(EventLogLines().back(), "01:02:03: Local Infomail generated.");

    WriteProfile("Common", "DontGenInfo", "1");
    WriteEventInfomail(m_record, false, m_now);
    EXPECT_EQ(Netmail().size(), before + 1);
    EXPECT_EQ(EventLogLines().back(), "01:02:03: Infomail generation disabled");
}

TEST_F(Infomail, TheEventLogListIsTrimmedToSixtyAtEveryFortiethLine)
{
    std::vector<std::size_t> sizes;
    int top = -1;
    SetEventLogSink([&](const std::vector<std::string>& lines, int t) {
        sizes.push_back(lines.size());
        top = t;
    });
    for (int i = 1; i <= 120; ++i)
        (void)LogEventLine("line " + std::to_string(i));
    EXPECT_EQ(sizes[39], 40u);
    EXPECT_EQ(sizes[78], 79u);
    EXPECT_EQ(sizes[79], 60u);
    EXPECT_EQ(sizes[118], 99u);
    EXPECT_EQ(sizes[119], 60u);
    EXPECT_EQ(EventLogLines().front(), "01:02:03: line 61");
    EXPECT_EQ(top, 58);
    // While the scheduler stops nothing is written.
    EventManagerFlags().stop = 1;
    EXPECT_EQ(LogEventLine("quiet"), 0);
    EventManagerFlags().stop = 0;
    EXPECT_EQ(EventLogLines().back(), "01:02:03: line 120");
}

}  // namespace

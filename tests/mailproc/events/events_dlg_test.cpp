// The event setup dialog without a screen: Add's checks in their order and the line it makes, Set keeping the
// event when its check fails, Delete, the defaults file, the file-request mode, Cancel with and without a
// restart of the sequencer, and the setup-open switch that holds the scheduler.
#include "mailproc/events/events_dlg.h"

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "mailproc/events/event_flags.h"
#include "mailproc/events/event_list.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/events/event_setup_rules.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "tests/mailproc/inbound/station_fixture.h"

namespace {

namespace ui = platform::ui;
using namespace mailproc;
using D = CEventsDlg;

class EventsDialog : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        ui::testing::Reset();
        EventManagerFlags().enabled = 1;
        RunEventList().Edit([](core::CConfigList& list) {
            list.RemoveAll();
            list.AddTail(
                "Old\t\t\t1\t1:00\t2:00\t0\t0\t0\t2:5020/1\t\t\t\t\t\t1\t1\t1\t1\t1\t1\t1\t6b49d200\t1\t2\t0\t0\t0\t");
        });
    }
    void TearDown() override
    {
        RunEventList().Edit([](core::CConfigList& list) { list.RemoveAll(); });
        EventManagerFlags().enabled = 0;
        EventManagerFlags().setup_open = 0;
        ui::testing::Reset();
        StationTest::TearDown();
    }
    int Run(CEventsDlg& dialog, std::function<void(ui::Dialog&)> script)
    {
        ui::testing::ExpectDialog(D::kDialogKey, std::move(script));
        return dialog.DoModal();
    }
    static void Fill(ui::Dialog& d)
    {
        d.SetText(D::kName, "Night");
        d.SetCheck(D::kEnabled, 1);
        d.SetText(D::kStart, "22:00");
        d.SetText(D::kEnd, "6:00");
        for (int day = D::kMonday; day <= D::kSunday; ++day)
            d.SetCheck(day, day < D::kMonday + 5 ? 1 : 0);
        d.SetText(D::kTarget, "2:5020/1");
        d.SetText(D::kMaxTries, "3");
        d.SetText(D::kInwait, "5");
        d.SetText(D::kOutwait, "10");
        d.SetText(D::kOkScript, "/home/me/ok.vks");
        d.SetText(D::kCondition, "Old ok");
    }
    std::vector<std::string> Lines() { return RunEventList().Copy().Items(); }
};

TEST_F(EventsDialog, AddChecksTheRequiredFieldsInOrderAndAppendsTheLine)
{
    CEventsDlg dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      EXPECT_EQ(EventManagerFlags().setup_open.load(), 1);
                      EXPECT_EQ(d.Text(D::kName), "Old");  // the first event shown
                      EXPECT_FALSE(d.IsEnabled(D::kEnableEvents));
                      EXPECT_TRUE(d.IsEnabled(D::kDisableEvents));
                      struct Step
                      {
                          int control;
                          const char* text;
                          const char* missing;
                      };
                      const Step steps[] = {{D::kName, "", "EVENTNAME"},
                                            {D::kStart, "", "FROM"},
                                            {D::kEnd, "", "TO"},
                                            {D::kTarget, "", "BOSS"}};
                      Fill(d);
                      for (const Step& s : steps) {
                          const std::string kept = d.Text(s.control);
                          d.SetText(s.control, s.text);
                          d.SendNotify(D::kAdd, ui::Notify::Clicked);
                          EXPECT_TRUE(Shown("E_NAMEREQ", s.missing)) << s.missing;
                          d.SetText(s.control, kept);
                      }
                      EXPECT_EQ(Lines().size(), 1u);
                      d.SendNotify(D::kAdd, ui::Notify::Clicked);
                      EXPECT_EQ(ui::ListBox(d, D::kList).Count(), 2);
                      d.SendNotify(D::kSave, ui::Notify::Clicked);
                  }),
              ui::kIdOk);
    EXPECT_EQ(EventManagerFlags().setup_open.load(), 0);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[1],
              "Night\t\t\t1\t22:00\t6:00\t5\t10\t3\t2:5020/1\t\t\t/home/me/ok.vks\t\tOld ok\t1\t1\t1\t1\t1\t0\t0"
              "\t\t\t\t\t\t0\t");
    // Save wrote the list.
    core::CConfigList saved;
    ASSERT_EQ(saved.LoadList(kEventListFile, 0), 1);
    EXPECT_EQ(saved.Items(), Lines());
}

TEST_F(EventsDialog, SetKeepsTheEventWhenItsCheckFailsAndDeleteRemovesIt)
{
    CEventsDlg dialog;
    (void)Run(dialog, [&](ui::Dialog& d) {
        d.SetText(D::kName, "");
        d.SendNotify(D::kSet, ui::Notify::Clicked);
        EXPECT_TRUE(Shown("E_NAMEREQ", "EVENTNAME"));
        EXPECT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0].substr(0, 4), "Old\t");
        d.SetText(D::kName, "Renamed");
        d.SendNotify(D::kSet, ui::Notify::Clicked);
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0].substr(0, 8), "Renamed\t");
        EXPECT_EQ(Lines()[0].find("6b49d200"), std::string::npos);  // a replaced event starts again
        d.SendNotify(D::kDelete, ui::Notify::Clicked);
        EXPECT_TRUE(Lines().empty());
        d.SendNotify(D::kSave, ui::Notify::Clicked);
    });
}

TEST_F(EventsDialog, CancelDropsTheChangesAndAsksOnlyAfterARestart)
{
    {
        CEventsDlg dialog;
        const std::size_t boxes = BoxCount();
        EXPECT_EQ(Run(dialog,
                      [&](ui::Dialog& d) {
                          Fill(d);
                          d.SendNotify(D::kAdd, ui::Notify::Clicked);
                          d.SendNotify(D::kCancel, ui::Notify::Clicked);
                      }),
                  ui::kIdCancel);
        EXPECT_EQ(BoxCount(), boxes);
        EXPECT_EQ(Lines().size(), 1u);
        EXPECT_EQ(EventManagerFlags().setup_open.load(), 0);
    }
    CEventsDlg dialog;
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    (void)Run(dialog, [&](ui::Dialog& d) {
        d.SendNotify(D::kRestart, ui::Notify::Clicked);
        EXPECT_EQ(EventManagerFlags().enabled.load(), 0);
        EXPECT_TRUE(d.IsEnabled(D::kEnableEvents));
        EXPECT_NE(Lines()[0].find("\t6b49d200\t0\t0\t0\t"), std::string::npos);  // reset: TODO, no tries
        d.SendNotify(D::kCancel, ui::Notify::Clicked);
        EXPECT_TRUE(Shown("DY_MSFERS"));
        EXPECT_EQ(EventManagerFlags().setup_open.load(), 1);  // No: still open
        d.SendNotify(D::kCancel, ui::Notify::Clicked);
    });
    EXPECT_EQ(EventManagerFlags().setup_open.load(), 0);
    EXPECT_EQ(core::GetFieldInt(Lines()[0], 23), 1);  // the file's state came back
}

TEST_F(EventsDialog, FileRequestEventsFromTheDefaultsOrTheFixedValues)
{
    for (int n = 0; n < 2; ++n) {
        CEventsDlg dialog;
        dialog.SetFileRequestMode("  2:5020/99 ");
        (void)Run(dialog, [&](ui::Dialog& d) {
            EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), n + 1);
            EXPECT_EQ(d.Text(D::kName), "FREQ_" + std::to_string(n));
            d.SendNotify(D::kSave, ui::Notify::Clicked);
        });
    }
    ASSERT_EQ(Lines().size(), 3u);
    const EventFields f = EventFieldsOfLine(Lines()[1]);
    EXPECT_EQ(f.name, "FREQ_0");
    EXPECT_EQ(f.target, "2:5020/99");
    EXPECT_TRUE(f.enabled);
    EXPECT_TRUE(f.delete_after_success);
    EXPECT_EQ(f.start, "1:00");
    EXPECT_EQ(f.end, "7:00");
    EXPECT_EQ(f.max_tries, "10");
    EXPECT_EQ(f.inwait, "10");
    EXPECT_EQ(f.outwait, "30");
    EXPECT_EQ(f.days, (std::array<bool, 7>{true, true, true, true, true, true, true}));
    EXPECT_EQ(EventFieldsOfLine(Lines()[2]).name, "FREQ_1");

    // Default stores the window, days, tries, waits and scripts; the next file-request event takes them.
    CEventsDlg defaults;
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    (void)Run(defaults, [&](ui::Dialog& d) {
        Fill(d);
        d.SendNotify(D::kDefault, ui::Notify::Clicked);
        EXPECT_TRUE(Shown("DY_SAVDSFR"));
        d.SendNotify(D::kSave, ui::Notify::Clicked);
    });
    core::CConfigList file;
    ASSERT_EQ(file.LoadList(kEventDefaultsFile, 0), 1);
    EXPECT_EQ(file.GetAt(0), "\t\t\t\t22:00\t6:00\t5\t10\t3\t\t\t\t/home/me/ok.vks\t\t\t1\t1\t1\t1\t1\t0\t0\t");
    CEventsDlg freq;
    freq.SetFileRequestMode("2:5020/7");
    (void)Run(freq, [&](ui::Dialog& d) { d.SendNotify(D::kSave, ui::Notify::Clicked); });
    const EventFields g = EventFieldsOfLine(Lines().back());
    EXPECT_EQ(g.name, "FREQ_2");
    EXPECT_EQ(g.start, "22:00");
    EXPECT_EQ(g.max_tries, "3");
    EXPECT_EQ(g.ok_script, "/home/me/ok.vks");
    EXPECT_FALSE(g.days[5]);
    EXPECT_TRUE(g.delete_after_success);
}

TEST(EventSetupRules, FileRequestFieldsFromTheOnlineTimes)
{
    const EventFields f = FileRequestEventFields("2:5020/1", "", {"FREQ_0\t", "Freq\t", "xFREQ\t"}, "22:00", "06:00");
    EXPECT_EQ(f.name, "FREQ_1");  // the names beginning with "FREQ", in that case
    EXPECT_EQ(f.start, "22:00");
    EXPECT_EQ(f.end, "06:00");
    EXPECT_EQ(FileRequestEventFields("2:5020/1", "", {}, "22:00", "").start, "1:00");
}

}  // namespace

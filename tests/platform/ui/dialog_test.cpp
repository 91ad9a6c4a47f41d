// The dialog model without a screen: state from the template, clicks and keys, handlers, modal scripts.
#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ui/application.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "tests/support/ui_worker.h"

namespace ui = platform::ui;

namespace {

enum : int {
    kName = 1001,
    kCount = 1002,
    kAgree = 1003,
    kRadioA = 1010,
    kRadioB = 1011,
    kRadioC = 1012,
    kRadioX = 1013,
    kApply = 1020
};

ui::DialogTemplate SampleTemplate()
{
    using namespace ui;
    return DialogTemplate{500,
                          "Sample",
                          "IDD_SAMPLE",
                          {10, 20, 200, 100},
                          {
                              {Kind::Edit, kName, {8, 8, 80, 12}},
                              {Kind::Edit, kCount, {8, 24, 40, 12}},
                              {Kind::Check, kAgree, {8, 40, 80, 10}, "Agree"},
                              {Kind::Radio, kRadioA, {8, 52, 40, 10}, "A", style::Group},
                              {Kind::Radio, kRadioB, {50, 52, 40, 10}, "B"},
                              {Kind::Radio, kRadioC, {92, 52, 40, 10}, "C"},
                              {Kind::Radio, kRadioX, {8, 64, 40, 10}, "X", style::Group},
                              {Kind::Button, kApply, {100, 80, 40, 14}, "Apply"},
                              {Kind::Button, kIdOk, {144, 80, 24, 14}, "OK", style::Default},
                              {Kind::Button, kIdCancel, {170, 80, 24, 14}, "Cancel"},
                          }};
}

class Sample : public ui::Dialog
{
public:
    Sample() : Dialog(SampleTemplate()) {}
    std::string name = "preset";
    int count = 3;
    int agree = 1;
    int choice = 1;
    void DoDataExchange(ui::DataExchange& dx) override
    {
        dx.Text(kName, name);
        dx.Int(kCount, count);
        dx.Check(kAgree, agree);
        dx.Radio(kRadioA, choice);
    }
};

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
    }
};

}  // namespace

TEST_F(DialogTest, TemplateRectanglesBecomePixelsOfTheDialogFont)
{
    Sample d;
    // Headless base units are 6 x 13: x * 6 / 4, y * 13 / 8, rounded.
    EXPECT_EQ(d.ControlRect(kName), (ui::Rect{12, 13, 132, 33}));
    EXPECT_EQ(d.ControlRect(kAgree), (ui::Rect{12, 65, 132, 81}));
    EXPECT_EQ(d.ClientRect(), (ui::Rect{0, 0, 300, 163}));
    EXPECT_EQ(d.DefaultButton(), ui::kIdOk);
}

TEST_F(DialogTest, ModalScriptExchangesDataAndEnds)
{
    Sample d;
    ui::testing::ExpectDialog("IDD_SAMPLE", [](ui::Dialog& dlg) {
        EXPECT_EQ(dlg.Text(kName), "preset");  // OnInitDialog loaded the members
        EXPECT_EQ(dlg.Text(kCount), "3");
        EXPECT_EQ(dlg.GetCheck(kRadioB), 1);
        dlg.TypeText(kName, "Ivan Petrov");
        dlg.TypeText(kCount, " 42 ");
        dlg.Click(kAgree);
        dlg.Click(kRadioC);
        dlg.Click(ui::kIdOk);
    });
    EXPECT_EQ(d.DoModal(), ui::kIdOk);
    EXPECT_EQ(d.name, "Ivan Petrov");
    EXPECT_EQ(d.count, 42);
    EXPECT_EQ(d.agree, 0);
    EXPECT_EQ(d.choice, 2);
    EXPECT_FALSE(d.HasWindow());
    EXPECT_TRUE(ui::testing::Failures().empty());
}

TEST_F(DialogTest, InvalidNumberKeepsTheDialogOpen)
{
    Sample d;
    ui::testing::ExpectDialog("IDD_SAMPLE", [](ui::Dialog& dlg) {
        dlg.TypeText(kCount, "4x");
        dlg.Click(ui::kIdOk);
        EXPECT_TRUE(dlg.HasWindow());
        EXPECT_EQ(dlg.Focus(), kCount);
        dlg.KeyDown({ui::key::Escape});
    });
    EXPECT_EQ(d.DoModal(), ui::kIdCancel);
    EXPECT_EQ(d.count, 3);
}

TEST_F(DialogTest, RadioGroupsAreIndependent)
{
    Sample d;
    d.Click(kRadioA);
    d.Click(kRadioX);
    d.Click(kRadioB);
    EXPECT_EQ(d.GetCheck(kRadioA), 0);
    EXPECT_EQ(d.GetCheck(kRadioB), 1);
    EXPECT_EQ(d.GetCheck(kRadioX), 1);
}

TEST_F(DialogTest, HandlersByIdAndNotification)
{
    Sample d;
    std::vector<std::string> seen;
    d.On(kApply, ui::Notify::Clicked, [&] { seen.push_back("apply"); });
    d.On(kName, ui::Notify::Changed, [&] { seen.push_back("changed " + d.Text(kName)); });
    d.On(kName, ui::Notify::KillFocus, [&] { seen.push_back("left name"); });
    d.SetFocus(kName);
    d.TypeText(kName, "x");
    d.Click(kApply);
    d.Enable(kApply, false);
    d.Click(kApply);
    EXPECT_EQ(seen, (std::vector<std::string>{"changed x", "left name", "apply"}));
}

TEST_F(DialogTest, ReturnPressesTheDefaultButtonAndAcceleratorsComeFirst)
{
    Sample d;
    int applied = 0, ok = 0;
    d.On(kApply, ui::Notify::Clicked, [&] { ++applied; });
    d.On(ui::kIdOk, ui::Notify::Clicked, [&] { ++ok; });
    d.SetAccelerators({{ui::key::F5, 0, kApply}, {'S', ui::mod::Ctrl, kApply}});
    EXPECT_TRUE(d.KeyDown({ui::key::Return}));
    EXPECT_TRUE(d.KeyDown({ui::key::F5}));
    EXPECT_TRUE(d.KeyDown({'S', ui::mod::Ctrl}));
    EXPECT_FALSE(d.KeyDown({'S'}));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(applied, 2);
}

TEST_F(DialogTest, TimersFireOnlyWhileRunning)
{
    Sample d;
    int ticks = 0;
    d.OnTimer(7, [&] {
        if (++ticks == 2)
            d.KillTimer(7);
    });
    EXPECT_FALSE(d.FireTimer(7));
    d.SetTimer(7, 250);
    EXPECT_EQ(d.TimerInterval(7), 250);
    EXPECT_TRUE(d.FireTimer(7));
    EXPECT_TRUE(d.FireTimer(7));
    EXPECT_FALSE(d.FireTimer(7));
    EXPECT_EQ(ticks, 2);
}

TEST_F(DialogTest, UnscriptedModalDialogIsAFailureHeadless)
{
    Sample d;
    EXPECT_EQ(d.DoModal(), -1);
    ASSERT_EQ(ui::testing::Failures().size(), 1u);
    EXPECT_NE(ui::testing::Failures()[0].find("IDD_SAMPLE"), std::string::npos);
}

TEST_F(DialogTest, ModelessWindowShowsAndHides)
{
    Sample d;
    EXPECT_TRUE(d.Create());
    EXPECT_TRUE(d.HasWindow());
    EXPECT_FALSE(d.IsWindowVisible());
    d.ShowWindow(true);
    EXPECT_TRUE(d.IsWindowVisible());
    d.EndDialog(ui::kIdOk);  // a modeless window only hides
    EXPECT_FALSE(d.IsWindowVisible());
    d.DestroyWindow();
    EXPECT_FALSE(d.HasWindow());
}

TEST_F(DialogTest, MovingAndSizingTheWindowReportsTheNewClientSize)
{
    struct Sized : Sample
    {
        std::vector<std::pair<int, int>> sizes;
        void OnSize(int w, int h) override { sizes.emplace_back(w, h); }
    } d;
    d.Create();
    d.MoveWindow({3, 4, 500, 400});
    EXPECT_EQ(d.WindowRect(), (ui::Rect{3, 4, 500, 400}));
    EXPECT_EQ(d.ClientRect(), (ui::Rect{0, 0, 497, 396}));
    d.Resize(300, 163);
    ASSERT_EQ(d.sizes.size(), 2u);
    EXPECT_EQ(d.sizes[1], (std::pair<int, int>{300, 163}));
}

TEST_F(DialogTest, WorkerCallsAreCarriedToTheUiThread)
{
    Sample d;
    std::atomic<bool> done{false};
    std::string seen_by_worker;
    testsupport::UiWorker worker([&] {
        d.SetText(kName, "from the tosser");
        seen_by_worker = d.Text(kName);
        done = true;
    });
    // Nothing changes until this (user-interface) thread runs the calls the worker is waiting on.
    ASSERT_TRUE(ui::WaitForPendingCall(std::chrono::seconds(30)));
    EXPECT_EQ(d.Text(kName), "");
    EXPECT_FALSE(done.load());
    EXPECT_EQ(ui::ProcessPendingCalls(), 1u);  // SetText
    ASSERT_TRUE(ui::WaitForPendingCall(std::chrono::seconds(30)));
    EXPECT_EQ(ui::ProcessPendingCalls(), 1u);  // Text
    worker.Join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(d.Text(kName), "from the tosser");
    EXPECT_EQ(seen_by_worker, "from the tosser");
}

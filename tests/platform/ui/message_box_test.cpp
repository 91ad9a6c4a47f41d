// Message boxes: styles, default answers, scripted answers, and boxes asked from worker threads.
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_thread.h"
#include "tests/support/ui_worker.h"

namespace ui = platform::ui;

namespace {

class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
    }
};

}  // namespace

TEST_F(MessageBoxTest, EnterAnswersTheDefaultButtonOfEachStyle)
{
    struct Case
    {
        unsigned style;
        int buttons;
        int enter;
    };
    const Case cases[] = {
        {0x10, 1, ui::kIdOk},  {0x22, 3, ui::kIdAbort}, {0x122, 3, ui::kIdRetry}, {0x222, 3, ui::kIdIgnore},
        {0x30, 1, ui::kIdOk},  {0x24, 2, ui::kIdYes},   {0x124, 2, ui::kIdNo},    {0x00, 1, ui::kIdOk},
        {0x201, 2, ui::kIdOk},  // a default beyond the buttons falls back to the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        int ids[3];
        EXPECT_EQ(ui::BoxButtons(c.style, ids), c.buttons);
        EXPECT_EQ(ui::ShowMessageBox("text", "caption", c.style | ui::kMbTaskModal), c.enter);
    }
    EXPECT_EQ(ui::testing::BoxLog().size(), std::size(cases));
}

TEST_F(MessageBoxTest, QueuedAnswersAndTheLog)
{
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    EXPECT_EQ(ui::ShowMessageBox("Delete it?", "Vesk: Question", 0x24), ui::kIdNo);
    EXPECT_EQ(ui::ShowMessageBox("Again?", "Vesk: Question", 0x24), ui::kIdYes);
    const auto log = ui::testing::BoxLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, "Delete it?");
    EXPECT_EQ(log[0].caption, "Vesk: Question");
    EXPECT_EQ(log[0].answer, ui::kIdNo);
    EXPECT_TRUE(log[0].on_ui_thread);
}

TEST_F(MessageBoxTest, WorkerWaitsForTheAnswerFromTheUiThread)
{
    // The answerer runs where the box is shown: it must be the user-interface thread.
    const auto ui_thread = std::this_thread::get_id();
    std::atomic<bool> answered_on_ui{false};
    ui::testing::SetBoxAnswerer([&](const ui::testing::BoxCall&) -> std::optional<int> {
        answered_on_ui = std::this_thread::get_id() == ui_thread;
        return ui::kIdRetry;
    });
    std::atomic<int> result{0};
    testsupport::UiWorker worker([&] { result = ui::ShowMessageBox("Line busy", "Vesk: Error", 0x122); });
    // Nothing answers the worker until this thread runs the queued call.
    ASSERT_TRUE(ui::WaitForPendingCall(std::chrono::seconds(30)));
    EXPECT_EQ(result.load(), 0);
    EXPECT_EQ(ui::ProcessPendingCalls(), 1u);
    worker.Join();
    EXPECT_EQ(result.load(), ui::kIdRetry);
    EXPECT_TRUE(answered_on_ui.load());
    ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
    EXPECT_FALSE(ui::testing::BoxLog()[0].on_ui_thread);
}

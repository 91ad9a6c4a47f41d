// A tosser run waits for the user's area setup: while the area dialog is open it says so and does not begin.
#include "mailproc/tosser/tosser_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/setup/area_cfg_dlg.h"
#include "mailproc/tosser/tosser_counters.h"
#include "mailproc/tosser/tosser_services.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/sync.h"
#include "tests/mailproc/tosser/toss_fixture.h"

namespace {

namespace ui = platform::ui;
using tossfix::TossTest;

TEST_F(TossTest, RunWaitsWhileTheAreaDialogIsOpen)
{
    ASSERT_TRUE(ui::InitializeUi(ui::BackendKind::Headless));
    ui::testing::Reset();
    // Lines come from the tosser's thread here.
    std::mutex lock;
    std::condition_variable said;
    std::vector<std::string> lines;
    const auto record = [&](const std::string& prefix) {
        return [&, prefix](const std::string& line) {
            {
                std::lock_guard guard(lock);
                lines.push_back(prefix + line);
            }
            said.notify_all();
        };
    };
    mailproc::TosserServices s;
    s.window_line = record("window: ");
    s.log_line = record("log: ");
    s.status = [](const std::string&) {};
    s.sound = [](const std::string&) {};
    s.message = [](std::string_view, std::span<const core::CatalogArg>) { return 1; };
    mailproc::SetTosserServices(s);

    platform::win::JobMutex job_mutex;
    std::thread tosser;
    ui::testing::ExpectDialog("IDD_CFG_AREA", [&](ui::Dialog& d) {
        tosser = std::thread([&] { mailproc::RunTosser(job_mutex); });
        std::unique_lock guard(lock);
        said.wait(guard, [&] { return !lines.empty(); });
        EXPECT_EQ(lines.front(), "window: Waiting for User to complete AREA-Setup");
        for (const auto& line : lines)
            EXPECT_EQ(line.find("Starting Tosser"), std::string::npos);
        guard.unlock();
        d.Click(ui::kIdCancel);
    });
    core::CAreaCfgDlg dialog;
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
    tosser.join();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "log: Starting Tosser"), lines.end());
    EXPECT_TRUE(ui::testing::Failures().empty());
    ui::testing::Reset();
}

// The window's status text says that a run is going on, and "Idle" once it ended.
TEST_F(TossTest, RunSetsTheStatusText)
{
    std::vector<std::string> texts;
    mailproc::TosserServices s;
    s.window_line = [](const std::string&) {};
    s.log_line = [](const std::string&) {};
    s.status = [&](const std::string& command) {
        if (command == "UPDATE_TOSSER")
            texts.push_back(mailproc::TosserStatusText());
    };
    s.sound = [](const std::string&) {};
    s.message = [](std::string_view, std::span<const core::CatalogArg>) { return 1; };
    mailproc::SetTosserServices(s);
    mailproc::SetTosserStatusText("");
    platform::win::JobMutex job_mutex;
    mailproc::RunTosser(job_mutex);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "FIDO Tossing...");
    EXPECT_EQ(texts[texts.size() - 2], "FIDO Tossing...");
    EXPECT_EQ(texts.back(), "Idle");
}

}  // namespace

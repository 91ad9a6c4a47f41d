// The windowless mailer status's rescan runs the outbound scan on a thread of its own; asked again while a scan
// runs, one more follows it; the exit path waits for it.
#include "mailproc/scanner/scan_worker.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "mailer/status/mailer_status_service.h"
#include "platform/ui/ui_thread.h"
#include "tests/mailproc/scanner/scan_fixture.h"

namespace {

class MailerStatusRescan : public scanfix::ScanTest
{
protected:
    int OnStatusCommand(const std::string& text) override
    {
        {
            std::unique_lock lock(m_lock);
            m_threads.push_back(std::this_thread::get_id());
            if (text == "MAILER_ADD_LISTBOX == Scanning for outbound mail" && m_hold_first) {
                m_hold_first = false;
                m_held = true;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return !m_held; });
            }
        }
        // A window call from the scan waits for the user-interface thread.
        if (m_ask_ui && text == "MAILER_ADD_LISTBOX == Outbound mail scan complete")
            m_ui_answer = platform::ui::RunOnUiThread([] { return 42; });
        return ScanTest::OnStatusCommand(text);
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::thread::id> m_threads;
    bool m_hold_first = false;
    bool m_held = false;
    bool m_ask_ui = false;
    int m_ui_answer = 0;
};

TEST_F(MailerStatusRescan, RescanRunsTheScanOnAWorkerAndARequestMeanwhileRunsAnother)
{
    SetBosses({{"2:5020/1", "2:5020/1.42", "", "", "*"}});
    scanfix::OutMail m;
    m.destination = {2, 5030, 1, 0};
    AddMail(0, m);
    m_hold_first = true;
    mailer::MailerStatus().RescanQueue();
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this] { return m_held; });
    }
    // The first scan waits at its first line; the second request is due behind it.
    EXPECT_FALSE(mailproc::StartOutboundScan());
    {
        std::lock_guard lock(m_lock);
        m_held = false;
        m_changed.notify_all();
    }
    EXPECT_TRUE(mailproc::WaitForOutboundScan());

    EXPECT_EQ(CountLogged("== Scanning for outbound mail"), 2);
    EXPECT_EQ(CountLogged("== Outbound mail scan complete"), 2);
    EXPECT_EQ(m_lines.front(), "== Scanning for outbound mail");
    EXPECT_EQ(m_lines.back(), "== Outbound mail scan complete");
    EXPECT_EQ(Packets(Folder("2_5020_1/NETMAIL")).size(), 1u);
    for (const auto& id : m_threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(MailerStatusRescan, TheExitPathWaitsForARunningScanAndAnswersItsWindowCalls)
{
    platform::ui::SetUiThread();
    m_hold_first = true;
    m_ask_ui = true;
    mailer::MailerStatus().RescanQueue();
    std::thread release([this] {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this] { return m_held; });
        m_held = false;
        m_changed.notify_all();
    });
    mailer::MailerStatus().SaveWindowPos();
    release.join();
    EXPECT_TRUE(Logged("== Outbound mail scan complete"));
    EXPECT_EQ(m_ui_answer, 42);
    EXPECT_TRUE(mailproc::WaitForOutboundScan(std::chrono::milliseconds(0)));
}

}  // namespace

#include "tests/mailer/status/mailer_window_station.h"

#include <filesystem>

#include "core/logs/mailer_log.h"
#include "mailer/status/session_status.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"

namespace statusfix {

namespace ui = platform::ui;

void MailerWindowStation::SetUp()
{
    QueueStation::SetUp();
    std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
    StartUi();
    mailer::MailerAbortState() = mailer::kAbortNone;
    mailer::SkipCallRequest() = 0;
    mailer::ReceiveSkipRequest() = mailer::kSkipNone;
    mailer::ClearLampWords();
}

void MailerWindowStation::StartUi()
{
    ui::InitializeUi(ui::BackendKind::Headless);
    ui::testing::Reset();
}

void MailerWindowStation::ClearSessionStatus()
{
    mailer::MailerProgressData& p = mailer::MailerProgress();
    for (auto& line : p.remote_info)
        line.Set("");
    p.cost.Set("");
    p.send.Clear();
    p.receive.Clear();
    (void)core::SetMailerStateText("");
}

void MailerWindowStation::TearDown()
{
    m_window.reset();
    ClearSessionStatus();
    mailer::MailerAbortState() = mailer::kAbortNone;
    mailer::SkipCallRequest() = 0;
    mailer::ReceiveSkipRequest() = mailer::kSkipNone;
    mailer::ClearLampWords();
    ui::testing::Reset();
    QueueStation::TearDown();
}

mailer::CMailerStatusDlg& MailerWindowStation::Window()
{
    if (m_window)
        return *m_window;
    mailer::MailerWindowPorts p;
    p.mailer_busy = [this] { return m_busy; };
    p.event_running = [this] { return m_event; };
    p.start_mailer = [this] { ++m_starts; };
    p.scan_outbound = [this] { ++m_scans; };
    p.events_enabled = [this] { return m_events_on; };
    p.set_events_enabled = [this](bool on) { m_events_on = on; };
    p.report_event_status = [this] { m_calls.push_back("report"); };
    p.event_log_line = [this](std::string_view line) { m_event_lines.emplace_back(line); };
    p.events_setup = [this] { m_calls.push_back("setup"); };
    p.change_destination = [this](std::string& line) {
        m_calls.push_back("change " + line);
        line = "\t2:5020/1\tBOSS\tNew name\t999\tpw\t2:5020/1.42";
        return true;
    };
    p.show_mail_again = [this] { m_calls.push_back("mail again"); };
    p.visibility_changed = [this](bool shown) { m_calls.push_back(shown ? "shown" : "hidden"); };
    m_window = std::make_unique<mailer::CMailerStatusDlg>(std::move(p), m_queue);
    EXPECT_TRUE(m_window->Create());
    return *m_window;
}

std::vector<std::string> MailerWindowStation::Boxes() const
{
    std::vector<std::string> texts;
    for (const auto& box : ui::testing::BoxLog())
        texts.push_back(box.text);
    return texts;
}

}  // namespace statusfix

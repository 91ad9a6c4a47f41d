#include "reader/mainwnd/main_status_receiver.h"

#include "mailer/status/mailer_status_service.h"
#include "mailproc/jobs/job_status_window.h"
#include "reader/mainwnd/main_window_services.h"

namespace reader {

// Where the commands go: the job windows and the mailer window of the run.
class MainStatusReceiver::Windows final : public StatusWindows
{
public:
    explicit Windows(const MainWindowServices& services) : m_services(services) {}
    void RefreshPurge() override { m_services.purge_window->RefreshStatus(); }
    void RefreshMailer() override { m_services.mailer->RefreshStatus(); }
    void RefreshTosser() override { m_services.tosser_window->RefreshStatus(); }
    void TosserProgress(std::int64_t position, std::optional<std::int64_t> maximum) override
    {
        m_services.tosser_window->SetProgress(position, maximum);
    }
    void MailerLine(const std::string& text) override { m_services.mailer->AddListLine(text); }
    void TosserLine(const std::string& text) override { m_services.tosser_window->AddLine(text); }
    void PurgeLine(const std::string& text) override { m_services.purge_window->AddLine(text); }
    void NodelistLine(const std::string& text) override { m_services.nodelist_window->AddLine(text); }

private:
    const MainWindowServices& m_services;
};

MainStatusReceiver::MainStatusReceiver(const MainWindowServices& services)
    : m_windows(std::make_unique<Windows>(services)), m_queue(std::make_unique<StatusCommandQueue>(*m_windows))
{
}

MainStatusReceiver::~MainStatusReceiver()
{
    Close();
}

void MainStatusReceiver::Install()
{
    core::SetStatusReceiver(this);
}

void MainStatusReceiver::Close()
{
    if (core::GetStatusReceiver() == this)
        core::SetStatusReceiver(nullptr);
    m_queue->Close();
}

int MainStatusReceiver::OnStatusCommand(const std::string& text)
{
    return m_queue->Post(text);
}

}  // namespace reader

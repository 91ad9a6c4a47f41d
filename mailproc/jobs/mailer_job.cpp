// The outgoing mailer's thread: every selected line of the outbound queue is called with tries, waits and
// passes, then the inbound is post-processed, a nodelist compile is offered and the tosser started.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/address/address_text.h"
#include "core/config/tab_fields.h"
#include "core/costs/cost_log.h"
#include "core/dialogs/notices.h"
#include "core/logs/mailer_log.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/profile_settings.h"
#include "core/text/text_rewrite.h"
#include "mailer/queue/outbound_queue_service.h"
#include "mailer/session/call_system_service.h"
#include "mailer/session/isdn_detection.h"
#include "mailer/status/session_status.h"
#include "mailproc/inbound/inbound_processor.h"
#include "mailproc/inbound/nodediff_pending.h"
#include "mailproc/jobs/job_context.h"
#include "mailproc/jobs/job_threads_service.h"
#include "platform/win/file_system.h"
#include "platform/win/sync.h"

namespace mailproc {

namespace {

constexpr int kWaitStepMs = 500;
constexpr std::size_t kMaxCalledLines = 100;
constexpr int kNodelistNoticeMs = 2000;
constexpr int kCompileQuestionSeconds = 10;
// Left by an installation in progress: a busy line then ends the whole run.
constexpr const char* kInstallMarker = "install.run";

// TryCounter, WaitTime and LoopCounter of section Timeouts.
struct DialValues
{
    int tries = 999;
    int wait_seconds = 3;
    int passes = 100;
};

DialValues ReadDialValues()
{
    DialValues v;
    v.tries = core::ProfileGetInt(core::ProfileSection::Timeouts, "TryCounter", 999);
    v.wait_seconds = core::ProfileGetInt(core::ProfileSection::Timeouts, "WaitTime", 3);
    v.passes = core::ProfileGetInt(core::ProfileSection::Timeouts, "LoopCounter", 100);
    return v;
}

std::string Field(const std::string& line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

// "%d:%d/%d.%d" of an address text; empty when it gives no node.
std::string FullAddress(const std::string& text)
{
    int zone = 0, net = 0, node = 0, point = 0;
    if (core::ParseAddress(text, zone, net, &node, &point) < 3)
        return {};
    char out[64];
    std::snprintf(out, sizeof out, "%d:%d/%d.%d", zone, net, node, point);
    return out;
}

void ClearRequests()
{
    mailer::MailerAbortState() = mailer::kAbortNone;
    mailer::SkipCallRequest() = 0;
}

enum class WaitEnd { Elapsed, Skipped, Stop };

// The wait between calls, in steps of 500 ms: a skip request (which comes with a stop request) ends the wait, a
// stop request alone ends the whole run.
WaitEnd WaitBetweenCalls(JobContext& job, int seconds, const char* skipped_text, bool clear_on_skip)
{
    for (int waited = 0;; waited += kWaitStepMs) {
        if (mailer::SkipCallRequest() != 0) {
            core::MailerLogLine(skipped_text);
            if (clear_on_skip)
                ClearRequests();
            return WaitEnd::Skipped;
        }
        if (mailer::MailerAbortState() != mailer::kAbortNone)
            return WaitEnd::Stop;
        if (waited >= seconds * 1000)
            return WaitEnd::Elapsed;
        job.sleep(kWaitStepMs);
    }
}

class QueueRun
{
public:
    QueueRun(JobContext& job, mailer::OutboundQueueService& queue) : m_job(job), m_queue(queue) {}

    // Steps 2 to 5: false when a stop request or a busy line during an installation ended the run.
    void Run()
    {
        if (m_queue.Count() == 0)
            return;
        std::vector<int> rows = m_queue.Selected();
        if (rows.empty()) {
            for (int i = 0; i < m_queue.Count(); ++i) {
                m_queue.Select(i, true);
                rows.push_back(i);
            }
        }
        if (rows.size() > kMaxCalledLines)
            rows.resize(kMaxCalledLines);
        m_rows = rows;
        m_selected.assign(rows.size(), true);

        for (int pass = 0; pass < ReadDialValues().passes && AnySelected(); ++pass) {
            for (std::size_t r = 0; r < m_rows.size(); ++r) {
                for (int attempt = 0; m_selected[r] && attempt < ReadDialValues().tries; ++attempt) {
                    if (!CallOnce(r))
                        return;
                    if (mailer::SkipCallRequest() != 0) {
                        ClearRequests();
                        break;  // on with the next line
                    }
                }
            }
        }
    }

private:
    bool AnySelected() const { return std::find(m_selected.begin(), m_selected.end(), true) != m_selected.end(); }

    void MarkServed(std::size_t r)
    {
        m_queue.SetCallState(m_rows[r], "OK");
        m_queue.Select(m_rows[r], false);
        m_selected[r] = false;
    }

    // One try of line r; false when the run ends.
    bool CallOnce(std::size_t r)
    {
        const int index = m_rows[r];
        const std::string line = m_queue.Line(index);
        const int tries_so_far = std::atoi(Field(line, mailer::kQueueCallState).c_str());
        const std::string address = Field(line, mailer::kQueueAddress);
        int no_empty_packet = 0, no_hydra = 0, no_zedzap = 0;
        (void)core::GetBossDialSettings(address, no_empty_packet, no_hydra, no_zedzap);
        m_queue.SetCallState(index, ">>");

        mailer::QueueCall call;
        (void)mailer::GetQueueEntry(m_queue, index, call);
        mailer::CallRequest request;
        request.number = call.phone;
        if (core::TranslatePhoneNumber(request.number))
            core::MailerLogLine("TelNr. translated to:" + request.number);
        if (mailer::IsIsdnSystem(address)) {
            if (request.number.empty() || request.number[0] != '$')
                request.number = "$" + request.number;
            core::MailerLogLine("ISDN Line identified");
        }
        request.password = call.password;
        request.outbound_directory = call.outbound_directory;
        request.own_address = call.own_address;
        request.no_empty_packet = no_empty_packet != 0;
        request.no_hydra = no_hydra != 0;
        request.no_zedzap = no_zedzap != 0;
        const mailer::CallOutcome outcome = mailer::CallSession().CallSystem(request);

        if (outcome.result == mailer::kCallComplete) {
            core::WriteLastCallTime();
            MarkServed(r);
            for (std::size_t other = 0; other < m_rows.size(); ++other) {
                if (!m_selected[other])
                    continue;
                const std::string served = FullAddress(Field(m_queue.Line(m_rows[other]), mailer::kQueueAddress));
                if (!served.empty() && std::find(outcome.served_addresses.begin(), outcome.served_addresses.end(),
                                                 served) != outcome.served_addresses.end())
                    MarkServed(other);
            }
            return WaitBetweenCalls(m_job, ReadDialValues().wait_seconds, "Waiting skipped", true) != WaitEnd::Stop;
        }
        if (outcome.result == mailer::kCallLineBusy && platform::win::IsFile(kInstallMarker))
            return false;
        m_queue.SetCallState(index, std::to_string(tries_so_far + 1));
        const int seconds = ReadDialValues().wait_seconds;
        char text[48];
        std::snprintf(text, sizeof text, "Waiting %d sec.", seconds);
        core::MailerLogLine(text);
        return WaitBetweenCalls(m_job, seconds, "Number skipped", false) != WaitEnd::Stop;
    }

    JobContext& m_job;
    mailer::OutboundQueueService& m_queue;
    std::vector<int> m_rows;
    std::vector<bool> m_selected;
};

}  // namespace

int MailerThread(JobContext& job)
{
    mailer::OutboundQueueService& queue = mailer::OutboundQueue();
    queue.SetSessionControls(true);
    (void)job.job_mutex->Lock();
    job.sound("MAILER_START");
    job.host->SetJobBusy(Job::Mailer, true);

    QueueRun(job, queue).Run();

    queue.ClearSelectionAndStates();
    (void)InboundProcessor();
    if (AnyNodediffPending()) {
        if (job.jobs->ScriptRunning())
            core::ShowNotice3("New Nodelist Info found", "Neue Nodeliste gefunden", "New Nodelist Info found",
                              kNodelistNoticeMs);
        else if (core::AskTimedQuestion("DY_COMPNODE", 1, kCompileQuestionSeconds, "Yes", "No") == 1)
            (void)job.jobs->StartNodelistCompiler();
    }

    job.job_mutex->Unlock();
    job.host->SetJobBusy(Job::Mailer, false);
    job.sound("MAILER_END");
    core::MailerLogLine("Ending Mailer");
    core::MailerLogLine("");
    if (core::ProfileGetInt(core::ProfileSection::Common, "TosserStart", 1) != 0)
        job.jobs->StartTosser();
    queue.SetSessionControls(false);
    return 1;
}

}  // namespace mailproc

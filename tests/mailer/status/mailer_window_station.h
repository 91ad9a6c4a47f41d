#pragma once
// The mailer window on a test station without a screen: the queue station, the catalog's boxes, and ports that
// record what the window asks of the station.

#include <memory>
#include <string>
#include <vector>

#include "mailer/queue/outbound_queue_list.h"
#include "mailer/status/mailer_status_dlg.h"
#include "tests/mailer/queue/queue_station.h"

namespace statusfix {

class MailerWindowStation : public queuefix::QueueStation
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The window layer of the test: headless unless a drawing test starts its own.
    virtual void StartUi();

    // The window on the test's own queue, created (hidden).
    mailer::CMailerStatusDlg& Window();
    // The session's shared status back to nothing.
    static void ClearSessionStatus();
    // The texts of the boxes shown so far, in order.
    std::vector<std::string> Boxes() const;

    bool m_busy = false;
    bool m_event = false;
    bool m_events_on = false;
    int m_scans = 0;
    int m_starts = 0;
    std::vector<std::string> m_event_lines;
    std::vector<std::string> m_calls;
    mailer::OutboundQueueList m_queue;
    std::unique_ptr<mailer::CMailerStatusDlg> m_window;
};

}  // namespace statusfix

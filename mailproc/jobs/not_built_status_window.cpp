#include "mailproc/jobs/not_built_status_window.h"

#include "core/logs/job_log.h"

namespace mailproc {

void NotBuiltStatusWindow::Note()
{
    std::call_once(m_noted, [this] { core::WriteLog(m_log, m_title + ": not available in this build"); });
}

}  // namespace mailproc

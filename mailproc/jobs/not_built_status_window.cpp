#include "mailproc/jobs/not_built_status_window.h"

#include "core/logs/job_log.h"

namespace mailproc {

void NotBuiltStatusWindow::Note()
{
    core::NoteNotBuilt(m_noted, m_log, m_title);
}

}  // namespace mailproc

#include "mailer/listener/line_splitter.h"

#include "core/lines/line_lists.h"
#include "core/logs/mailer_log.h"

namespace mailer {

LineSplitterSetup CurrentLineSplitterSetup()
{
    const core::CConfigList list = core::IncomingTimesListCopy();
    return {list.INT3, list.INT4, list.INT5};
}

bool LineSplitter::Check(int line, const LineSplitterSetup& setup, std::int64_t now)
{
    if ((line != 1 && line != 2) || (setup.devices & line) == 0)
        return false;
    const std::size_t i = static_cast<std::size_t>(line - 1);
    const std::int64_t diff = now - m_last[i];
    const bool inside = m_heard[i] && diff >= setup.minimum && diff <= setup.maximum;
    m_last[i] = now;
    m_heard[i] = true;
    if (inside) {
        core::MailerLogLine("Line-splitter: timediff=" + std::to_string(diff) + " Sec.=>OK, accepting call");
        return false;
    }
    core::MailerLogLine(line == 1 ? "Line-splitter enabled now for 1st modem"
                                  : "Line-splitter enabled now for 2nd modem");
    core::MailerLogLine("Next_Ring_Intervall=[" + std::to_string(setup.minimum) + "," + std::to_string(setup.maximum) +
                        "]");
    return true;
}

}  // namespace mailer

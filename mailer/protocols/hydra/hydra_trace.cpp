#include "mailer/protocols/hydra/hydra_trace.h"

#include "core/logs/job_log.h"
#include "mailer/transfer/session_log.h"

namespace mailer {

void TraceHydraSent(char format, std::uint8_t type, bool crc32, std::size_t length, std::string_view detail)
{
    LogSessionF(" -> Send PKT (format='%c'  type='%c'  crc=%d  len=%d)", format, static_cast<char>(type),
                crc32 ? 32 : 16, static_cast<int>(length));
    LogSession(detail);
}

void TraceHydraReceived(char format, std::uint8_t type, std::size_t length, std::string_view detail)
{
    const std::uint8_t shown = type >= 0x20 && type < 0x7F ? type : '?';
    LogSessionF(" <- PKT (format='%c'  type='%c'  len=%d)", format, static_cast<char>(shown), static_cast<int>(length));
    LogSession(detail);
}

std::string HydraLogText(std::string_view text)
{
    return core::EscapeLogText(text);
}

}  // namespace mailer

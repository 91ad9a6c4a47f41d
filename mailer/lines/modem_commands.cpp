#include "mailer/lines/modem_commands.h"

#include "core/logs/mailer_log.h"

namespace mailer {

namespace {

namespace ps = platform::serial;

constexpr int kCharTimeoutMs = 50;
constexpr int kTildePauseMs = 250;
constexpr int kReplyByteMs = 500;
constexpr int kReplyLimitMs = 5000;
constexpr std::size_t kLongLine = 200;
constexpr std::size_t kLongLineDrop = 100;

}  // namespace

bool SetLineParams(ps::Port port, const core::ModemSettings& r, int baud)
{
    const int flow = (r.rtsCts ? ps::kFlowHardware : 0) | (r.xonXoff ? ps::kFlowSoftware : 0);
    const char parity = r.parityEven ? 'E' : r.parityOdd ? 'O' : 'N';
    return ps::ComSetLine(port, baud ? baud : r.speed, r.dataBits7 ? 7 : 8, r.stopBits2 ? 2 : 1, parity, flow);
}

bool ReadModemLine(ps::Port port, std::int64_t until_ms, std::string& line, const std::function<bool()>& aborted)
{
    line.clear();
    while (ps::ComClockMs(port) < until_ms) {
        if (aborted && aborted())
            return false;
        std::uint8_t b = 0;
        if (!ps::ComReadByteTimeout(port, b, kReplyByteMs))
            continue;
        if (b == '\r' || b == '\n') {
            if (!line.empty())
                return true;
            continue;
        }
        line += static_cast<char>(b);
        if (line.size() > kLongLine)
            line.erase(0, kLongLineDrop);
    }
    return false;
}

int InitModem(ps::Port port, const std::string& s1, const std::string& s2, const std::string& s3,
              const std::function<bool()>& aborted)
{
    if (!ps::ComPortValid(port))
        return 0;
    const auto abort = [&] {
        ps::ComClosePort(port);
        return 0;
    };
    for (const std::string* s : {&s1, &s2, &s3}) {
        if (s->empty())
            continue;
        core::MailerLogLine(">> " + *s);
        ps::ComClearBuffer(port, ps::kTransmitBuffer);
        ps::ComClearBuffer(port, ps::kReceiveBuffer);
        for (const char c : *s + "\r") {
            if (aborted && aborted())
                return abort();
            if (c == '~')
                ps::ComSleep(port, kTildePauseMs);
            else
                (void)ps::ComWriteByteTimeout(port, static_cast<std::uint8_t>(c), kCharTimeoutMs);
        }
        const std::int64_t until = ps::ComClockMs(port) + kReplyLimitMs;
        for (;;) {
            if (aborted && aborted())
                return abort();
            std::string line;
            if (!ReadModemLine(port, until, line, aborted)) {
                if (aborted && aborted())
                    return abort();
                core::MailerLogLine("MODEM DOES NOT RESPOND !");
                return 0;
            }
            if (line == "OK") {
                core::MailerLogLine("<< OK");
                break;
            }
            if (line == "ERROR") {
                core::MailerLogLine("<< ERROR");
                return 0;
            }
            if (core::DiagnosticLevel() > 1)
                core::MailerLogLine("[" + line + "]");
        }
    }
    return 1;
}

}  // namespace mailer

#include "mailer/lines/modem_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "core/lang/ui_language.h"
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

constexpr int kDialCharMs = 100;
constexpr int kEchoMs = 500;
constexpr int kEchoSettleMs = 1000;
constexpr int kEchoStepMs = 100;
constexpr int kEchoLimitMs = 5000;
constexpr int kReplyDialByteMs = 300;
constexpr int kReplyIdleMs = 200;
constexpr int kReplyDialLimitMs = 60000;
constexpr int kCarrierSteps = 30;
constexpr int kCarrierStepMs = 100;

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Result codes of a call that did not connect.
bool FailureReply(const std::string& reply)
{
    const std::string up = Upper(reply);
    for (const char* word : {"BUSY", "NO CARRIER", "NO DIALTONE", "NO DIAL TONE", "NO ANSWER", "ERROR"})
        if (up.starts_with(word))
            return true;
    return false;
}

std::mutex g_rotation_lock;
std::vector<std::string> g_rotation;  // "%s\t%d"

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

DialReply DialModem(ps::Port port, const std::string& dial_prefix, const std::string& number,
                    const std::function<bool()>& aborted, const std::function<void(int)>& tick)
{
    DialReply r;
    const std::string command = dial_prefix + number;
    core::MailerLogLine(core::LangText2("Calling ", ">> ") + command);
    const auto abort = [&] {
        ps::ComClosePort(port);
        r.aborted = true;
        return r;
    };
    bool echoes = true;
    std::uint8_t last_echo = 0;
    for (const char c : command + "\r") {
        (void)ps::ComWriteByteTimeout(port, static_cast<std::uint8_t>(c), kDialCharMs);
        if (echoes && !ps::ComReadByteTimeout(port, last_echo, kEchoMs))
            echoes = false;
    }
    ps::ComSleep(port, kEchoSettleMs);
    if (echoes && last_echo != '\r') {
        const std::int64_t until = ps::ComClockMs(port) + kEchoLimitMs;
        std::uint8_t b = 0;
        while (ps::ComClockMs(port) < until) {
            if (aborted && aborted())
                return abort();
            if (ps::ComReadByteTimeout(port, b, kEchoStepMs) && b == '\r')
                break;
        }
    }

    const std::int64_t start = ps::ComClockMs(port);
    std::int64_t next_tick = start + 1000;
    std::string line;
    for (;;) {
        if (aborted && aborted())
            return abort();
        const std::int64_t now = ps::ComClockMs(port);
        if (now - start >= kReplyDialLimitMs) {
            r.timed_out = true;
            break;
        }
        std::uint8_t b = 0;
        if (!ps::ComReadByteTimeout(port, b, kReplyDialByteMs)) {
            ps::ComSleep(port, kReplyIdleMs);
            if (tick && ps::ComClockMs(port) >= next_tick) {
                next_tick = ps::ComClockMs(port) + 1000;
                tick(static_cast<int>((ps::ComClockMs(port) - start) / 1000));
            }
            continue;
        }
        if (b != '\r' && b != '\n') {
            if (line.size() < kLongLine)
                line += static_cast<char>(b);
            continue;
        }
        // A line ends at its LF (or at a CR that no LF follows); empty lines are the gaps between replies.
        if (line.empty())
            continue;
        // The echo of the command, where it came late or whole.
        if (line == command) {
            line.clear();
            continue;
        }
        if (line.size() >= 4 && Upper(line).find("RING") != std::string::npos) {
            core::MailerLogLine("<< RINGING");
            line.clear();
            continue;
        }
        r.reply = line;
        break;
    }

    if (!r.timed_out && !FailureReply(r.reply)) {
        for (int i = 0; i < kCarrierSteps && !r.connected; ++i) {
            if (ps::ComCarrier(port))
                r.connected = true;
            else
                ps::ComSleep(port, kCarrierStepMs);
        }
    }
    if (!r.connected) {
        core::MailerLogLine(r.timed_out ? "== Modem timeout" : "<< " + r.reply);
        return r;
    }
    core::MailerLogLine("== Carrier detected");
    core::MailerLogLine("<< " + r.reply);
    return r;
}

void NextDialNumber(std::string& number)
{
    if (number.find('[') == std::string::npos)
        return;
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = number.find('[', begin);
        parts.push_back(number.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    const std::lock_guard lock(g_rotation_lock);
    const std::string key = number + "\t";
    auto it = std::find_if(g_rotation.begin(), g_rotation.end(),
                           [&](const std::string& line) { return line.starts_with(key); });
    int index = 1;
    if (it == g_rotation.end()) {
        g_rotation.push_back(key + "1");
    } else {
        index = std::atoi(it->c_str() + key.size()) % static_cast<int>(parts.size()) + 1;
        *it = key + std::to_string(index);
    }
    number = parts[static_cast<std::size_t>(index - 1)];
}

void ClearDialRotation()
{
    const std::lock_guard lock(g_rotation_lock);
    g_rotation.clear();
}

}  // namespace mailer

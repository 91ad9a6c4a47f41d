#include "mailer/emsi/emsi_caller.h"

#include <cstdio>
#include <optional>

#include "core/logs/mailer_log.h"
#include "mailer/emsi/emsi_fields.h"
#include "mailer/emsi/emsi_identity.h"
#include "mailer/emsi/emsi_packets.h"
#include "mailer/emsi/emsi_receive.h"
#include "mailer/emsi/session_traces.h"
#include "platform/win/clock.h"

namespace mailer {

namespace {

// After the connect:
//   settle 1 s -> wait for the request: " " CR each second, EMSI_INQ at 5, 10, 15 and each second from 20; the
//   buffer holding EMSI_REQ goes on, 40 s without it hangs up (NoResponse).
// The exchange, 60 s at most, a CR each second:
//   ReqReceived -> StartSession -> SendDat -> ArmReplyTimer -> WaitAck
//   WaitAck --ACK--> WaitDat;  --DAT--> WaitDat, read at once;  --NAK--> SendDat (more than 3: TooManyNaks)
//   WaitAck --REQ or the reply timer run out, the 7th time--> SendDat
//   WaitDat --whole DAT--> ACK twice, Done;  --broken DAT--> NAK, WaitDat
//   any state --abort or carrier lost--> Aborted;  --60 s--> Timeout
enum class CallState {
    ReqReceived,    // 0: the answering side asked for our packet
    StartSession,   // 1: the limit of the whole exchange starts
    SendDat,        // 2: our EMSI_DAT goes out
    ArmReplyTimer,  // 3: the reply timer starts
    WaitAck,        // 4: waits for the answer to our packet
    WaitDat,        // 5: waits for the answering side's EMSI_DAT
    Done,           // 6: both packets went across
};

constexpr int kSettleMs = 1000;
constexpr int kInitLimitMs = 40000;
constexpr int kReadStepMs = 100;
constexpr int kInitSendTimeoutMs = 100;
constexpr std::size_t kInitGarbageLimit = 3800;
constexpr std::size_t kInitGarbageDrop = 3000;
constexpr int kSessionLimitMs = 60000;
constexpr int kReplyLimitMs = 20000;
constexpr int kCrSendTimeoutMs = 500;
constexpr int kDatSettleMs = 750;
constexpr int kMaxNaks = 3;
constexpr int kMaxReplyMisses = 6;
constexpr DatTimeouts kDatTimeouts{1000, 20000, 2000};
constexpr int kAckPauseMs = 250;
constexpr int kAckGapMs = 100;

void Log(const std::string& line)
{
    core::MailerLogLine(line);
}

std::string TimeOfDay()
{
    const platform::win::LocalTime t = platform::win::GetLocalTime();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

// The INIT buffer shows line ends as text.
void AppendShown(std::string& buffer, std::uint8_t b)
{
    if (b == '\r')
        buffer += "[0x0D]";
    else if (b == '\n')
        buffer += "[0x0A]";
    else
        buffer += static_cast<char>(b);
}

class CallerSession
{
public:
    CallerSession(EmsiLink& link, const CallerHandshake& options, RemoteSessionData& remote)
        : m_link(link), m_options(options), m_remote(remote)
    {
    }

    EmsiResult Run()
    {
        Log("Waiting for line to settle down");
        if (!m_link.Pause(kSettleMs))
            return EmsiResult::Aborted;
        (void)OpenEmsiTrace();
        if (const auto r = WaitForRequest())
            return *r;
        Log("Establishing EMSI Session");
        return Exchange();
    }

private:
    std::optional<EmsiResult> WaitForRequest()
    {
        const std::int64_t start = m_link.NowMs();
        std::int64_t last_second = 0;
        std::string buffer;
        bool unlogged = false;
        for (;;) {
            if (m_link.Aborted())
                return EmsiResult::Aborted;
            const std::int64_t elapsed = m_link.NowMs() - start;
            if (elapsed >= kInitLimitMs) {
                Log("Other side does not respond !");
                Log("Disconnecting...");
                m_link.HangUp();
                return EmsiResult::NoResponse;
            }
            const std::int64_t second = elapsed / 1000;
            if (second > last_second) {
                last_second = second;
                const bool inquire = second % 5 == 0 || second >= 20;
                if (inquire)
                    m_link.SendEmsiPacket(ShortEmsiPacket(kEmsiInq));
                else
                    (void)m_link.Send(" \r", kInitSendTimeoutMs);
            }
            std::uint8_t b = 0;
            if (!m_link.ReadByte(b, kReadStepMs)) {
                if (unlogged)
                    WriteEmsiTrace("Received from Remote : (INIT) " + Shown(buffer) + "\n");
                unlogged = false;
                continue;
            }
            AppendShown(buffer, b);
            unlogged = true;
            if (buffer.size() > kInitGarbageLimit) {
                WriteEmsiTrace("Too much Garbage, truncating Buffer...\n");
                buffer.erase(0, kInitGarbageDrop);
            }
            if (buffer.find(kEmsiReq) != std::string::npos) {
                WriteEmsiTrace("Received from Remote : (INIT) " + Shown(buffer) + "\n");
                return std::nullopt;
            }
        }
    }

    EmsiResult Exchange()
    {
        Enter(CallState::ReqReceived);
        std::int64_t last_cr_second = m_link.NowMs() / 1000;
        bool dat_named = false;  // WaitAck saw the name of their EMSI_DAT: its length comes next
        for (;;) {
            if (m_link.Aborted())
                return EmsiResult::Aborted;
            if (m_state == CallState::Done)
                return Finish();
            if (m_session_deadline && m_link.NowMs() > *m_session_deadline) {
                Log("EMSI-session timeout");
                return EmsiResult::Timeout;
            }
            if (m_naks > kMaxNaks)
                return EmsiResult::TooManyNaks;
            if (const std::int64_t second = m_link.NowMs() / 1000; second != last_cr_second) {
                last_cr_second = second;
                (void)m_link.Send("\r", kCrSendTimeoutMs);
            }

            switch (m_state) {
            case CallState::ReqReceived:
                Log("EMSI_REQ received");
                Enter(CallState::StartSession);
                break;
            case CallState::StartSession:
                m_session_deadline = m_link.NowMs() + kSessionLimitMs;
                Enter(CallState::SendDat);
                break;
            case CallState::SendDat:
                if (!SendOurDat())
                    return EmsiResult::Aborted;
                Enter(CallState::ArmReplyTimer);
                break;
            case CallState::ArmReplyTimer:
                m_reply_deadline = m_link.NowMs() + kReplyLimitMs;
                m_reply_misses = 0;
                Enter(CallState::WaitAck);
                break;
            case CallState::WaitAck: {
                const int kind = ReadKind();
                const bool timer_out = m_link.NowMs() > m_reply_deadline;
                if (kind == kEmsiAckSeen) {
                    Log("EMSI_ACK received");
                    Enter(CallState::WaitDat);
                } else if (kind == kEmsiDatSeen) {
                    Log("EMSI_DAT received instead of EMSI_ACK");
                    dat_named = true;
                    Enter(CallState::WaitDat);
                } else if (kind == kEmsiNakSeen) {
                    Log("EMSI_NAK received");
                    Log("EMSI_NAK received, waiting EMSI_DAT");
                    Log("Remote refused our EMSI-packet");
                    ++m_naks;
                    Enter(CallState::SendDat);
                } else if (kind == kEmsiReqSeen || timer_out) {
                    if (++m_reply_misses > kMaxReplyMisses) {
                        Log(timer_out ? "EMSI-packet timeout" : "EMSI_REQ received instead of EMSI_DAT");
                        Enter(CallState::SendDat);
                    }
                }
                break;
            }
            case CallState::WaitDat:
                if (!dat_named && ReadKind() != kEmsiDatSeen)
                    break;
                dat_named = false;
                ReceiveTheirDat();
                break;
            case CallState::Done: break;
            }
        }
    }

    bool SendOurDat()
    {
        m_link.SendEmsiPacket(ShortEmsiPacket(kEmsiInq));
        const std::string dat =
            BuildEmsiDat(m_options.password, m_options.own_address, m_options.no_hydra, m_options.no_zedzap);
        Log("Sending EMSI_DAT");
        ClearInput();
        if (!m_link.Pause(kDatSettleMs))
            return false;
        ClearInput();
        m_link.SendEmsiPacket(dat);
        return true;
    }

    void ReceiveTheirDat()
    {
        Log("EMSI_DAT received");
        const ReceivedDat got = ReadEmsiDat(m_link, kDatTimeouts);
        if (got.receipt != DatReceipt::Complete) {
            WriteEmsiTrace("EMSI_DAT incomplete: " + Shown(got.data) + "\n");
            if (got.receipt == DatReceipt::BadCrc)
                Log("Bad CRC in EMSI_DAT");
            else
                Log("Incomplete EMSI_DAT: " + std::to_string(got.data.size()) + "/" + std::to_string(got.expected));
            m_link.SendEmsiPacket(ShortEmsiPacket(kEmsiNak));
            return;
        }
        WriteEmsiTrace(">> Received EMSI_DAT : " + Shown(got.data) + "\n");
        m_remote = ParseEmsiDat(got.data);
        LogRemote();
        if (!m_link.Pause(kAckPauseMs))
            return;
        m_link.SendEmsiPacket(ShortEmsiPacket(kEmsiAck));
        if (!m_link.Pause(kAckGapMs))
            return;
        m_link.SendEmsiPacket(ShortEmsiPacket(kEmsiAck));
        Enter(CallState::Done);
    }

    EmsiResult Finish()
    {
        if (!m_remote.Refuses())
            return EmsiResult::Complete;
        Log("== Session refused by remote (" +
            LogSafeText(m_remote.password == "BAD_PASSWORD" ? "bad password" : "HAT") + ")");
        return EmsiResult::Refused;
    }

    void LogRemote()
    {
        const RemoteAka& m = m_remote.main_aka;
        char main[80];
        std::snprintf(main, sizeof main, "| Main AKA : %d:%d/%d.%d", m.zone, m.net, m.node, m.point);
        Log("== Connected to " + LogSafeText(m_remote.system_name));
        Log(main);
        for (const std::string& aka : m_remote.akas)
            Log("|      AKA : " + aka);
        for (const std::string* s : {&m_remote.sysop, &m_remote.location, &m_remote.phone, &m_remote.mailer})
            Log("| " + LogSafeText(*s));
    }

    // One byte into the input buffer; the packet name it completes, if any.
    int ReadKind()
    {
        std::uint8_t b = 0;
        if (!m_link.ReadByte(b, kReadStepMs))
            return kEmsiNone;
        const EmsiInputBuffer::Step step = m_input.Add(b);
        if (step.overflow) {
            Log("Too much garbage!");
            Log("Clearing InboundBuffer");
        }
        if (step.line_end) {
            if (!m_input.Text().empty())
                WriteEmsiTrace(TimeOfDay() + " Received from Remote : (" + std::to_string(static_cast<int>(m_state)) +
                               ") " + Shown(m_input.Text()) + "\n");
            m_input.Clear();
        }
        return step.kind;
    }

    void ClearInput()
    {
        m_input.Clear();
        platform::serial::ComClearBuffer(m_link.Port(), platform::serial::kReceiveBuffer);
    }

    static std::string Shown(std::string_view text) { return LogSafeText(MaskEmsiPassword(text)); }

    void Enter(CallState state) { m_state = state; }

    EmsiLink& m_link;
    const CallerHandshake& m_options;
    RemoteSessionData& m_remote;
    CallState m_state = CallState::ReqReceived;
    EmsiInputBuffer m_input;
    std::optional<std::int64_t> m_session_deadline;
    std::int64_t m_reply_deadline = 0;
    int m_reply_misses = 0;
    int m_naks = 0;
};

}  // namespace

std::string BuildEmsiDat(const std::string& password, const std::string& own_address, bool no_hydra, bool no_zedzap)
{
    EmsiDatFields f = LoadEmsiIdentity();
    f.addresses = OwnEmsiAddresses(own_address);
    f.password = password;
    f.compat_codes = CallerCompatCodes(no_hydra, no_zedzap);
    return FrameEmsiDat(BuildEmsiDatData(f));
}

EmsiResult RunCallingHandshake(EmsiLink& link, const CallerHandshake& options, RemoteSessionData& remote)
{
    remote = RemoteSessionData{};
    return CallerSession(link, options, remote).Run();
}

}  // namespace mailer

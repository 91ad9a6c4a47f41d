#include "mailer/session/call_system.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "core/address/address_text.h"
#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "core/lines/dial_break.h"
#include "core/lines/isdn_msns.h"
#include "core/lines/line_lists.h"
#include "core/lines/modem_settings.h"
#include "core/logs/mailer_log.h"
#include "core/msgbase/boss_lookup.h"
#include "core/process/external_program.h"
#include "core/settings/base_paths.h"
#include "core/sound/sound_events.h"
#include "core/util/path_helpers.h"
#include "mailer/emsi/emsi_caller.h"
#include "mailer/emsi/session_traces.h"
#include "mailer/lines/modem_commands.h"
#include "mailer/listener/call_listener_service.h"
#include "mailer/outbound/send_list.h"
#include "mailer/protocols/hydra/hydra_session.h"
#include "mailer/protocols/zmodem/zmodem_session.h"
#include "mailer/session/call_line.h"
#include "mailer/session/isdn_detection.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/broken_files.h"
#include "mailer/transfer/call_charge.h"
#include "mailer/transfer/call_history.h"
#include "mailer/transfer/session_log.h"
#include "platform/serial/isdn.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace ps = platform::serial;

constexpr int kHoldPauseMs = 500;
constexpr int kHoldLimitMs = 5000;
constexpr int kDelayStepMs = 10;
constexpr int kDefaultDelaySeconds = 30;
constexpr int kFifoTrigger = 128;
constexpr int kSettleMs = 500;
constexpr int kIsdnConnectPauseMs = 25;
constexpr int kIsdnHangUpPauseMs = 200;
constexpr int kIsdnAfterHangUpMs = 800;
constexpr std::size_t kZedZapBlock = 8192;
constexpr std::size_t kZModemBlock = 1024;
constexpr int kBossSessionPassword = 5;

void Log(const std::string& line)
{
    core::MailerLogLine(line);
}

void State(const char* text)
{
    (void)core::SetMailerStateText(text);
}

void ResetWindowFields()
{
    MailerProgressData& p = MailerProgress();
    for (SharedText& t : p.remote_info)
        t.Set("");
    p.cost.Set("");
    p.send.Clear();
    p.receive.Clear();
}

std::string Format(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

mailproc::FtnAddress ToFtn(const RemoteAka& a)
{
    return {static_cast<std::uint16_t>(a.zone), static_cast<std::uint16_t>(a.net), static_cast<std::uint16_t>(a.node),
            static_cast<std::uint16_t>(a.point)};
}

mailproc::FtnAddress ParseFtn(const std::string& text)
{
    int zone = 0, net = 0, node = 0, point = 0;
    (void)core::ParseAddress(text, zone, net, &node, &point);
    return ToFtn({zone, net, node, point});
}

// The remote's AKAs whose outbound folders this call also serves: every one but a boss of ours whose session
// password differs from the one of this call.
std::vector<mailproc::FtnAddress> AcceptedAkas(const RemoteSessionData& remote, const std::string& password)
{
    const core::CConfigList bosses = core::BossListCopy();
    std::vector<mailproc::FtnAddress> accepted;
    for (const std::string& aka : remote.akas) {
        const mailproc::FtnAddress a = ParseFtn(aka);
        bool refused = false;
        for (const std::string& line : bosses) {
            const mailproc::FtnAddress boss = ParseFtn(core::BossLineField(line, core::kBossAddress));
            if (boss.zone != a.zone || boss.net != a.net || boss.node != a.node || boss.point != a.point)
                continue;
            const std::string configured = core::BossLineField(line, kBossSessionPassword);
            if (!configured.empty() && !platform::win::EqualsNoCaseAnsi(configured, password))
                refused = true;
        }
        if (!refused && a.zone != 0)
            accepted.push_back(a);
    }
    return accepted;
}

// One call: the state the steps share.
class Call
{
public:
    Call(const CallRequest& request, const std::function<bool()>& stopped) : m_request(request), m_stopped(stopped) {}

    CallOutcome Run()
    {
        CallOutcome outcome;
        outcome.result = Steps();
        if (outcome.result == kCallComplete)
            outcome.served_addresses = m_remote.akas;
        CallCharge().ClearCallCost();
        return outcome;
    }

private:
    int Steps()
    {
        DeleteByteTraces();
        DeleteSessionLog();
        m_number = m_request.number;
        NextDialNumber(m_number);

        core::SetSessionPriority(1);
        if (core::LoadModemConfig(0, &m_modem) == 0)
            m_modem = core::DefaultModemSettings();
        m_port = m_modem.comPort - 1;
        CallLine().port = m_port;
        if (CallListener().AnsweredCallInProgress())
            return End(kCallLineBusy);
        if (CallListener().WaitingOnLine()) {
            CallListener().RequestHold();
            ps::ComSleep(m_port, kHoldPauseMs);
            for (int waited = kHoldPauseMs; !CallListener().HoldAcknowledged() && waited < kHoldLimitMs;
                 waited += kDelayStepMs)
                ps::ComSleep(m_port, kDelayStepMs);
        }
        if (core::DialBreakAllows() == 0 && !DialDelay())
            return End(kCallStopped);

        (void)platform::win::CreateDirectoryPath(core::MakePath(core::InboundPath(), "TEMP"));
        ScanBrokenFiles(std::time(nullptr));
        (void)core::RecordDialAttempt();
        CallLineFlags& flags = CallLine();
        flags.in_session = 0;
        flags.broken = 0;
        ResetRunningCharge();
        CallCharge().ClearCallCost();
        ResetWindowFields();
        m_list = StartCallSendList(m_request.outbound_directory);

        if (!m_number.empty() && m_number[0] == '$') {
            const int second = SecondLine();
            if (second != -1)
                return second;
        }
        if (!m_isdn) {
            const int modem = OpenModem();
            if (modem != -1)
                return modem;
        }
        if (SessionAborted())
            return End(kCallAborted);
        State(m_isdn ? "Connecting to ISDN Network..." : "Dialing...");
        if (!Dial()) {
            State("No connection");
            CloseEmsiTrace();
            return End(CallLine().broken ? kCallAborted : kCallNoConnection);
        }
        Connected();
        return Session();
    }

    // The dial-break delay; false when the scheduler stops or an abort is asked for meanwhile.
    bool DialDelay()
    {
        int seconds = core::GetFieldInt(core::DialBreakListCopy().GetAt(2), 0);
        if (seconds <= 0)
            seconds = kDefaultDelaySeconds;
        Log(Format("Delaying next call %d sec.", seconds));
        for (int waited = 0; waited < seconds * 1000; waited += kDelayStepMs) {
            if (m_stopped && m_stopped())
                return false;
            if (MailerAbortState() == kAbortRequested) {
                (void)SessionAborted();
                return false;
            }
            ps::ComSleep(m_port, kDelayStepMs);
        }
        return true;
    }

    // A "$" number: the second modem when the ISDN setup says so, else the ISDN line. -1 goes on.
    int SecondLine()
    {
        core::CConfigList isdn;
        (void)isdn.LoadList(kIsdnListFile, 0);
        if (isdn.INT1 == 0) {
            Log("Try to register ISDN-CAPI");
            m_port = ps::kIsdnPort;
            CallLine().port = m_port;
            ps::IsdnSetAbortCallback([] { return SessionAborted(); });
            if (ps::IsdnRegister() == 0) {
                Log("Register CAPI failed");
                return End(kCallStopped);
            }
            Log("CAPI registered");
            m_isdn = true;
            return -1;
        }
        if (core::LoadModemConfig(1, &m_modem) == 0) {
            (void)core::ShowMessage("E_NOSEMCF");
            return End(kCallLineBusy);
        }
        Log("Using second modem");
        m_second = true;
        m_number.erase(0, 1);
        m_port = m_modem.comPort - 1;
        CallLine().port = m_port;
        return -1;
    }

    // The modem opened and initialised; -1 goes on.
    int OpenModem()
    {
        if (!ps::ComOpenPort(m_port)) {
            Log(ps::ComLastError(m_port));
            return End(kCallLineBusy);
        }
        (void)SetLineParams(m_port, m_modem, 0);
        if (!ps::ComEnableFifo(m_port, kFifoTrigger))
            Log("Cannot enable FIFO !");
        ps::ComSleep(m_port, kSettleMs);
        State("Modem INIT");
        const auto aborted = [] { return SessionAborted() != 0; };
        if (InitModem(m_port, m_modem.init1, m_modem.init2, m_modem.init3, aborted) == 0) {
            if (CallLine().broken)
                return End(kCallAborted);
            Log("Unable to initialise modem!");
            return End(kCallLineBusy);
        }
        if (!m_modem.command1.empty() || !m_modem.command2.empty() || !m_modem.command3.empty()) {
            Log("Sending dial-init to modem");
            if (InitModem(m_port, m_modem.command1, m_modem.command2, m_modem.command3, aborted) == 0) {
                if (CallLine().broken)
                    return End(kCallAborted);
                Log("Unable to initialise modem (dial-init) !");
                return End(kCallLineBusy);
            }
        }
        return -1;
    }

    bool Dial()
    {
        // The second line (ISDN or the second modem) has the window's second outgoing lamp.
        platform::win::SharedFlag& lamp = LampWord(m_isdn || m_second ? Lamp::Outgoing2 : Lamp::Outgoing1);
        lamp = kLampBlinking;
        const bool connected = DialLine();
        lamp = connected ? kLampOn : kLampOff;
        return connected;
    }

    bool DialLine()
    {
        if (m_isdn) {
            Log(">> " + m_number);
            std::string digits;
            for (const char c : m_number)
                if (c >= '0' && c <= '9')
                    digits += c;
            if (core::DiagnosticLevel() > 0)
                Log("Calling translate " + digits);
            (void)core::PlaySoundEvent("ISDN_DIALING", 0);
            (void)core::LoadIsdnMsns();
            const core::MsnSlots msns = core::CurrentIsdnMsns();
            const int r = ps::IsdnDial(digits, msns, &MailerAbortState());
            if (r == 0 || r == 2) {
                Log("ISDN reports BUSY or NO ANSWER !");
                (void)core::PlaySoundEvent("ISDN_FAILED", 0);
                return false;
            }
            return true;
        }
        const DialReply reply = DialModem(
            m_port, m_modem.dialCommand, m_number, [] { return SessionAborted() != 0; },
            [](int seconds) { DialElapsedSeconds() = seconds; });
        DialElapsedSeconds() = 0;
        if (reply.connected)
            (m_second ? CallLine().line2_busy : CallLine().line_busy) = 1;
        return reply.connected;
    }

    void Connected()
    {
        const std::string zone = CallCharge().StartCallCost(m_number);
        if (!zone.empty())
            Log(core::LangText2("Charging Zone <", "Базовый тариф <") + zone + ">");
        m_start = std::time(nullptr) - CallCharge().ConnectOffset();
        if (m_isdn) {
            (void)core::PlaySoundEvent("ISDN_CONNECT", 0);
            Log("Successful ISDN-CONNECT");
            State("ISDN Connect");
            ps::ComSleep(m_port, kIsdnConnectPauseMs);
        }
        CallLine().in_session = 1;
    }

    int Session()
    {
        EmsiLink link(m_port, [] { return SessionAborted() != 0; });
        CallerHandshake handshake;
        handshake.password = m_request.password;
        handshake.own_address = m_request.own_address;
        handshake.no_hydra = m_request.no_hydra;
        handshake.no_zedzap = m_request.no_zedzap;
        const EmsiResult emsi = RunCallingHandshake(link, handshake, m_remote);
        if (emsi == EmsiResult::Aborted || CallLine().broken)
            return Broken();
        if (emsi != EmsiResult::Complete) {
            State("EMSI-session failed");
            FinishSendList(m_list, {}, false);
            Book();
            return End(kCallEmsiFailed);
        }

        State("Transfering Files");
        CallPeer peer;
        peer.main_address = ToFtn(m_remote.main_aka);
        peer.accepted_akas = AcceptedAkas(m_remote, m_request.password);
        peer.own_address = ParseFtn(m_request.own_address);
        peer.session_password = m_request.password;
        peer.no_empty_packet = m_request.no_empty_packet;
        CompleteCallSendList(m_list, peer);
        ps::ComSleep(m_port, kSettleMs);
        ps::ComClearBuffer(m_port, ps::kTransmitBuffer);
        ps::ComClearBuffer(m_port, ps::kReceiveBuffer);
        if (core::DiagnosticLevel() > 0)
            Log("EMSI_DAT: {" + m_remote.compat_codes + "}");

        TransferRequest request;
        request.port = m_port;
        for (const SendEntry& e : m_list.Entries())
            request.files.push_back({e.path, e.delete_after_send});
        request.outbound_directory = m_request.outbound_directory;
        // Only a protocol both sides offered: Hydra, ZedZap with 8 KB blocks, plain ZModem with 1 KB.
        bool ok = false;
        TransferOutcome t;
        if (!m_request.no_hydra && m_remote.HasCompatCode("HYD")) {
            t = HydraSession(request, m_remote);
            ok = t.result == 1;
        } else if (m_remote.HasCompatCode("ZAP") || m_remote.HasCompatCode("ZMO")) {
            request.max_block = !m_request.no_zedzap && m_remote.HasCompatCode("ZAP") ? kZedZapBlock : kZModemBlock;
            t = ZModemSession(request, m_remote);
            ok = t.result == 0;
        } else {
            Log("No valid protocols");
            FinishSendList(m_list, {}, false);
            Book();
            return End(kCallEmsiFailed);
        }
        FinishSendList(m_list, t.sent_paths, ok);
        (void)SessionAborted();
        if (CallLine().broken || !ok)
            return Broken();

        if (m_isdn) {
            Log("Disconnecting from ISDN Network");
            State("Disconnecting from ISDN Network");
            ps::ComSleep(m_port, kIsdnHangUpPauseMs);
            Log(ps::IsdnHangUp() ? "Disconnect successfull" : "Disconnect NOT successfull");
            ps::ComSleep(m_port, kIsdnAfterHangUpMs);
        }
        Log("Session complete");
        State("Idle");
        ResetWindowFields();
        Book();
        return End(kCallComplete);
    }

    // A session ended by an abort, a line loss or a failed transfer.
    int Broken()
    {
        FinishSendList(m_list, {}, false);
        Book();
        return End(kCallAborted);
    }

    // The charge and the history line of a connected call.
    void Book()
    {
        const std::string system = m_remote.akas.empty() ? m_number : m_remote.akas.front();
        LogSessionCost(system);
        if (m_remote.main_aka.zone == 0)
            return;
        CallHistoryRecord record = MakeHistoryRecord(m_remote, m_start, std::time(nullptr));
        record.charge = RunningCharge();
        (void)AppendCallHistory(false, record);
    }

    int End(int result)
    {
        EndCall(m_port);
        CloseEmsiTrace();
        CloseByteTraces();
        CloseSessionLog();
        return result;
    }

    const CallRequest& m_request;
    const std::function<bool()>& m_stopped;
    std::string m_number;
    core::ModemSettings m_modem;
    ps::Port m_port = 0;
    bool m_isdn = false;
    bool m_second = false;
    SendList m_list;
    RemoteSessionData m_remote;
    std::time_t m_start = 0;
};

}  // namespace

CallOutcome OutboundCallSystem::CallSystem(const CallRequest& request)
{
    return Call(request, m_stopped).Run();
}

}  // namespace mailer

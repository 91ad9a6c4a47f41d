#include "mailer/answer/answer_call.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <vector>

#include "core/address/address_text.h"
#include "core/config/config_list.h"
#include "core/lines/modem_settings.h"
#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/answer/answer_services.h"
#include "mailer/answer/receive_hook.h"
#include "mailer/answer/wait_for_call.h"
#include "mailer/bbs/bbs_session.h"
#include "mailer/emsi/emsi_answerer.h"
#include "mailer/emsi/emsi_link.h"
#include "mailer/lines/modem_commands.h"
#include "mailer/outbound/send_list.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/call_history.h"
#include "mailer/transfer/transfer_texts.h"
#include "mailproc/inbound/inbound_processor.h"
#include "mailproc/jobs/job_threads_service.h"
#include "platform/serial/isdn.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/path_names.h"
#include "platform/zmodemlib/zmodem_library.h"

namespace mailer {

namespace {

namespace ps = platform::serial;
namespace pw = platform::win;
namespace zl = platform::zmodemlib;

std::atomic<int> g_in_session{0};

void State(const std::string& text)
{
    (void)core::SetMailerStateText(text);
    core::UpdateMailerWindow();
}

void StateAndLog(const std::string& text)
{
    State(text);
    core::MailerLogLine(text);
}

// The caller's AKAs that are bosses of ours, in the order presented.
std::vector<FtnAddress> ServedAkas(const RemoteSessionData& remote)
{
    std::vector<FtnAddress> served;
    const core::CConfigList bosses = core::BossListCopy();
    for (const std::string& aka : remote.akas) {
        int zone = 0, net = 0, node = 0, point = 0;
        if (!core::ParseAddress(aka, zone, net, &node, &point))
            continue;
        for (const std::string& line : bosses) {
            int bz = 0, bn = 0, bf = 0, bp = 0;
            if (!core::ParseAddress(core::BossLineField(line, core::kBossAddress), bz, bn, &bf, &bp))
                continue;
            if (bz == zone && bn == net && bf == node && bp == point) {
                served.push_back({static_cast<std::uint16_t>(zone), static_cast<std::uint16_t>(net),
                                  static_cast<std::uint16_t>(node), static_cast<std::uint16_t>(point)});
                break;
            }
        }
    }
    return served;
}

void DeleteOldRequests(const std::string& folder)
{
    for (const pw::FoundFile& found : pw::FindFiles(pw::JoinPath(folder, "*.req"))) {
        if (!found.is_file)
            continue;
        const std::string path = pw::JoinPath(folder, found.name);
        if (pw::DeleteFile(path) == pw::FileError::None)
            core::MailerLogLine("Deleted old REQUEST-File " + path);
        else
            core::MailerLogLine("Cannot delete old REQ-File '" + path + "' !");
    }
}

// The send direction's hook: the session's, and the paths of the files that went out whole.
zl::ProgressHook SendTracker(const zl::ProgressHook& hook, const SendList& list, std::vector<std::string>& sent)
{
    return [&hook, &list, &sent](ps::Port port, int event, std::int64_t position, zl::ZModemFileInfo& file) {
        if ((event & 0xFF) == zl::kEventSent) {
            for (const SendEntry& e : list.Entries()) {
                if (pw::UpperAnsi(pw::PathLeaf(e.path)) != file.name)
                    continue;
                if (std::find(sent.begin(), sent.end(), e.path) == sent.end()) {
                    sent.push_back(e.path);
                    break;
                }
            }
        }
        return hook(port, event, position, file);
    };
}

void RunMailSession(ps::Port port, const RemoteSessionData& remote, const std::function<bool()>& aborted)
{
    g_in_session.store(1);
    const std::vector<FtnAddress> served = ServedAkas(remote);
    const bool secure = !served.empty();
    if (!secure)
        core::MailerLogLine("== No AKA of a boss presented: unsecure session, nothing is sent");
    const std::string inbound = AnswerInboundFolder(secure);
    const std::string temp = pw::JoinPath(inbound, "TEMP");
    (void)pw::CreateDirectoryPath(temp);
    DeleteOldRequests(temp);
    DeleteOldRequests(inbound);

    ReceiveHookOptions options;
    options.inbound = inbound;
    options.temp = temp;
    options.crash_file = pw::JoinPath(core::BasePath(), kCrashRecoveryName);
    options.aborted = aborted;
    const zl::ProgressHook hook = MakeZmodemReceiveHook(options);

    ps::ComSetTransferMode(port, 1);
    StateAndLog("== Receiving ZModem");
    std::string result = temp;
    const int received = zl::ZModemReceive(port, result, hook, 0);
    ps::ComSetTransferMode(port, 0);
    core::MailerLogLine("== Receive status: [" + result + "]");

    SendList list;
    if (secure && received >= 0) {
        list = AnswerSendList(served);
        FileRequestCall call;
        call.request_folder = inbound;
        call.caller = &remote;
        call.accepted_akas = served;
        call.send_list = &list;
        (void)AnswerFileRequests(call);
    }
    std::vector<std::string> entries;
    for (const SendEntry& e : list.Entries())
        entries.push_back((e.delete_after_send ? "+" : "") + e.path);
    std::vector<std::string> sent;
    int send_status = zl::kZModemBadLineStatus;
    if (received >= 0) {
        ps::ComSetTransferMode(port, 1);
        ps::ComClearBuffer(port, ps::kReceiveBuffer);
        ps::ComClearBuffer(port, ps::kTransmitBuffer);
        State("Sending ZModem");
        core::MailerLogLine("== Sending ZModem");
        // A caller without ZedZap takes the plain ZModem blocks of 1 KB.
        send_status = zl::ZModemSend(port, entries, SendTracker(hook, list, sent), !remote.HasCompatCode("ZAP"));
        core::MailerLogLine("== Send status: [" + ZModemStatusText(send_status) + "]");
        ps::ComSetTransferMode(port, 0);
    }
    FinishSendList(list, sent, send_status >= 0);
    // Files still in TEMP broke off: they stay for the next call to resume.
    (void)pw::RemoveDirectory(temp);
    core::MailerLogLine("== End of Inbound Session");
    State("Inbound Session complete");
    for (SharedText& t : MailerProgress().remote_info)
        t.Set("");
    if (core::ProfileGetInt(core::ProfileSection::Common, "TosserStart", 1) != 0) {
        (void)mailproc::InboundProcessor();
        mailproc::JobThreads().StartTosser();
    }
}

void ShowRemote(const RemoteSessionData& remote)
{
    auto& info = MailerProgress().remote_info;
    info[0].Set(remote.system_name);
    info[1].Set(remote.sysop + (remote.location.empty() ? "" : ", " + remote.location));
    info[2].Set(remote.akas.empty() ? std::string() : remote.akas.front());
    core::UpdateMailerWindow();
}

// The main window's mailer button plays its busy animation while a call is answered, to the end of the
// answer however it ends.
class AnswerAnimation
{
public:
    AnswerAnimation() { mailproc::JobThreads().ShowJobBusy(mailproc::Job::Mailer, true); }
    ~AnswerAnimation() { mailproc::JobThreads().ShowJobBusy(mailproc::Job::Mailer, false); }
    AnswerAnimation(const AnswerAnimation&) = delete;
    AnswerAnimation& operator=(const AnswerAnimation&) = delete;
};

}  // namespace

std::string AnswerInboundFolder(bool secure)
{
    const std::string inbound = core::InboundPath();
    return secure ? inbound : pw::JoinPath(inbound, kUnsecureInbound);
}

bool AnswerInSession()
{
    return g_in_session.load() != 0;
}

void AnswerCall(int line, int flags, const std::function<bool()>& stopped)
{
    const AnswerAnimation animation;
    const std::time_t start = std::time(nullptr);
    zl::ZModemSetMode(0);
    ps::Port port = -1;
    const std::function<bool()> rejected = [stopped] {
        return MailerAbortState().load() == kAbortRequested || (stopped && stopped());
    };
    const int waited = WaitForCall(line, port, flags, rejected);
    RemoteSessionData remote;
    bool connected = false;
    if (waited == kWaitData) {
        connected = true;
        LampWord(Lamp::BbsOrAnswered) = kLampOn;
        const std::function<bool()> aborted = [port, rejected] { return rejected() || !ps::ComCarrier(port); };
        EmsiLink link(port, aborted);
        AnswerHandshake options;
        options.humans_allowed = (flags & kCallKindHuman) != 0;
        const EmsiResult result = RunAnsweringHandshake(link, options, remote);
        if (result == EmsiResult::Complete) {
            ShowRemote(remote);
            RunMailSession(port, remote, aborted);
        } else if (result == EmsiResult::HumanCaller) {
            BbsCallInfo info;
            (void)RunBbsForCaller(port, &info);
            remote.sysop = info.remote;
            remote.location = info.location;
        } else {
            core::MailerLogLine(std::string("== Handshake ended: ") + EmsiResultName(result));
        }
        if (line != kAnswerIsdn) {
            ps::ComClosePort(port);
            ps::ComSleep(port, 500);
            (void)ps::ComOpenPort(port);
            ps::ComSleep(port, 500);
            ps::ComClosePort(port);
        }
    } else if (waited == kWaitBadFaxSetup) {
        for (const char* text : {"-----------------------------------------", "!! Incompatible FAX settings    !!",
                                 "!! refer to the online-help for !!", "!! a correct FaxClass-2 setup   !!",
                                 "-----------------------------------------"})
            core::MailerLogLine(text);
        ps::ComSleep(port, 4000);
        ps::ComClosePort(port);
    } else if (waited == kWaitNothing) {
        core::MailerLogLine("No caller detected");
        if (line == kAnswerIsdn)
            (void)ps::IsdnHangUp();
        else
            ps::ComClosePort(port);
    } else if (line != kAnswerIsdn) {
        ps::ComClosePort(port);
    }
    SetAnswerLineBusy(kAnswerModem1, false);
    SetAnswerLineBusy(kAnswerModem2, false);
    LampWord(Lamp::BbsOrAnswered) = kLampOff;
    if (connected)
        (void)AppendCallHistory(true, MakeHistoryRecord(remote, start, std::time(nullptr)));

    if (line == kAnswerIsdn) {
        core::MailerLogLine("Disconnected from ISDN");
        g_in_session.store(0);
        return;
    }
    core::ModemSettings record;
    (void)core::LoadModemConfig(line == kAnswerModem2 ? 1 : 0, &record);
    port = record.comPort - 1;
    if (ps::ComOpenPort(port)) {
        (void)SetLineParams(port, record, 0);
        for (int i = 0; i < 30 && ps::ComCarrier(port); ++i)
            ps::ComSleep(port, 100);
        ps::ComSleep(port, 1500);
        g_in_session.store(0);
        if (!InitModem(port, record.init1, record.init2, record.init3))
            core::MailerLogLine("Unable to initialize modem !");
        ps::ComClosePort(port);
    }
    g_in_session.store(0);
    State("Idle");
}

}  // namespace mailer

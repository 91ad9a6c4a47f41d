#include "mailer/answer/wait_for_call.h"

#include <atomic>
#include <string>

#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "core/lines/modem_settings.h"
#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "core/settings/base_paths.h"
#include "core/sound/sound_events.h"
#include "core/util/path_helpers.h"
#include "mailer/answer/answer_services.h"
#include "mailer/fax/fax_settings.h"
#include "mailer/lines/modem_commands.h"
#include "mailer/status/session_status.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace ps = platform::serial;

constexpr int kAnswerWaitMs = 60000;
constexpr int kReadStepMs = 100;
constexpr std::size_t kMaxLine = 1024;
constexpr int kFaxBaud = 19200;

std::atomic<int> g_busy[2] = {0, 0};

void State(const char* text)
{
    (void)core::SetMailerStateText(text);
    core::UpdateMailerWindow();
}

void ResetWindowFields()
{
    for (SharedText& t : MailerProgress().remote_info)
        t.Set("");
    MailerProgress().send.Clear();
    MailerProgress().receive.Clear();
}

bool Holds(const std::string& line, std::string_view what)
{
    return !what.empty() && line.find(what) != std::string::npos;
}

// The modem gave no connection: it is reset and initialised again for the next call.
int ResetModem(ps::Port port, const core::ModemSettings& record, bool aborted)
{
    if (!aborted)
        core::MailerLogLine("== Modem timeout");
    (void)ps::ComWriteChar(port, '\r');
    State("Reseting Port");
    ps::ComSleep(port, 1500);
    ps::ComClearBuffer(port, ps::kReceiveBuffer);
    ps::ComClearBuffer(port, ps::kTransmitBuffer);
    ps::ComSleep(port, 500);
    ps::ComClosePort(port);
    if (ps::ComOpenPort(port)) {
        (void)SetLineParams(port, record, 0);
        ps::ComSleep(port, 3000);
        State("Modem INIT");
        if (!InitModem(port, record.init1, record.init2, record.init3))
            core::MailerLogLine("== Unable to initialize modem");
    }
    State("Idle");
    ps::ComClosePort(port);
    return kWaitNothing;
}

}  // namespace

FaxAnswerSettings LoadFaxAnswerSettings()
{
    FaxAnswerSettings settings;
    settings.reply = platform::win::UpperAnsi(FaxReplyText());
    settings.drop_to_19200 = FaxFallsBackTo19200();
    return settings;
}

bool AnswerLineBusy(int line)
{
    return (line == 1 || line == 2) && g_busy[line - 1].load() != 0;
}

void SetAnswerLineBusy(int line, bool busy)
{
    if (line == 1 || line == 2) {
        g_busy[line - 1].store(busy ? 1 : 0);
        // The listener lights the line again when it watches it for rings once more.
        if (busy || LampWord(IncomingLamp(line)).load() == kLampBlinking)
            LampWord(IncomingLamp(line)) = busy ? kLampBlinking : kLampOff;
    }
}

int WaitForCall(int line, ps::Port& port, int flags, const std::function<bool()>& rejected)
{
    ResetWindowFields();
    State("Modem INIT");
    if (line == kAnswerIsdn) {
        port = ps::kIsdnPort;
        (void)core::PlaySoundEvent("INCOMING_CAPI", 0);
        core::MailerLogLine("ISDN CONNECT 64k");
        return kWaitData;
    }
    core::ModemSettings record;
    (void)core::LoadModemConfig(line == kAnswerModem2 ? 1 : 0, &record);
    port = record.comPort - 1;
    if (!ps::ComOpenPort(port)) {
        core::MailerLogLine("Cannot open " + ps::PortDevice(port) + ": " + ps::ComLastError(port));
        return kWaitNothing;
    }
    (void)SetLineParams(port, record, 0);
    (void)core::PlaySoundEvent("INCOMING_SERIAL", 0);
    State("Answering call");
    core::MailerLogLine("Answering incoming call");
    ps::ComSleep(port, 1000);
    ps::ComClearBuffer(port, ps::kReceiveBuffer);
    ps::ComClearBuffer(port, ps::kTransmitBuffer);
    core::MailerLogLine("Modem : " + record.answerCommand);
    const std::string command = record.answerCommand + "\r";
    if (ps::ComWriteBlock(port, command.data(), command.size(), 1000) < command.size()) {
        core::MailerLogLine("Unable to send answer string");
        return kWaitNothing;
    }
    SetAnswerLineBusy(line, true);
    // What comes now is not cleared: a modem that connects within the first second would be missed, and the
    // echo of the command is a line that is dropped anyway.
    ps::ComSleep(port, 1000);

    const FaxAnswerSettings fax = LoadFaxAnswerSettings();
    const std::int64_t until = ps::ComClockMs(port) + kAnswerWaitMs;
    std::string buffer;
    std::string connect_line;
    while (ps::ComClockMs(port) < until) {
        if (rejected && rejected()) {
            core::MailerLogLine("== Rejecting incoming call");
            ps::ComClosePort(port);
            return kWaitNothing;
        }
        std::uint8_t byte = 0;
        if (!ps::ComReadByteTimeout(port, byte, kReadStepMs))
            continue;
        if (byte == '\n')
            continue;
        if (byte != '\r') {
            buffer += platform::win::UpperAnsi(std::string(1, static_cast<char>(byte)));
            if (buffer.size() > kMaxLine)
                buffer.erase(0, buffer.size() - kMaxLine);
            continue;
        }
        const std::string text = buffer;
        buffer.clear();
        if (text.empty())
            continue;
        if (Holds(text, fax.reply)) {
            if ((flags & kCallKindFax) == 0) {
                core::MailerLogLine("Incoming FAX denied because of settings!");
                return kWaitNothing;
            }
            if (fax.drop_to_19200) {
                core::MailerLogLine("Dropping Baudrate to 19200 Baud");
                (void)SetLineParams(port, record, kFaxBaud);
            }
            (void)ReceiveFaxCall(port);
            if (fax.drop_to_19200) {
                core::MailerLogLine("Restoring originate Baudrate");
                (void)SetLineParams(port, record, 0);
            }
            return kWaitFax;
        }
        if (!ps::ComCarrier(port)) {
            core::MailerLogLine(core::LangText2("Modem reports ", "<< ") + text);
            if (Holds(text, "NO CARRIER"))
                break;
            continue;
        }
        if (Holds(text, "CONNECT") || Holds(text, "CARRIER")) {
            connect_line = text;
            break;
        }
    }
    ps::ComSleep(port, 1000);
    if (!connect_line.empty() && ps::ComCarrier(port)) {
        core::MailerLogLine("== Carrier Detected");
        core::MailerLogLine(connect_line);
        State("Connection detected");
        return Holds(connect_line, "FAX") ? kWaitBadFaxSetup : kWaitData;
    }
    return ResetModem(port, record, rejected && rejected());
}

}  // namespace mailer

#include "mailer/session/call_line.h"

#include "core/logs/mailer_log.h"
#include "core/process/external_program.h"
#include "mailer/listener/call_listener_service.h"
#include "mailer/status/session_status.h"
#include "platform/serial/isdn.h"

namespace mailer {

namespace ps = platform::serial;

namespace {

constexpr int kAbortPauseMs = 1000;
constexpr int kHangUpPauseMs = 200;
constexpr int kAfterHangUpMs = 800;

}  // namespace

CallLineFlags& CallLine()
{
    static CallLineFlags flags;
    return flags;
}

int SessionAborted()
{
    CallLineFlags& f = CallLine();
    const ps::Port port = f.port;
    if (MailerAbortState() == kAbortRequested) {
        (void)core::SetMailerStateText("User Abort !");
        core::MailerLogLine("== Session aborted by user");
        ps::ComSleep(port, kAbortPauseMs);
        f.broken = 1;
        MailerAbortState() = kAbortHonoured;
        if (port == ps::kIsdnPort && ps::IsdnConnected()) {
            ps::ComSleep(port, kHangUpPauseMs);
            core::MailerLogLine(ps::IsdnHangUp() ? "== Disconnect successfull" : "== Disconnect failed");
            ps::ComSleep(port, kAfterHangUpMs);
        }
        return 1;
    }
    if (f.broken)
        return 1;
    if (!f.in_session)
        return 0;
    if (port == ps::kIsdnPort) {
        if (ps::IsdnConnected())
            return 0;
        core::MailerLogLine("== Disconnect from ISDN detected");
        (void)ps::IsdnHangUp();
        f.broken = 1;
        (void)ps::IsdnRegister();
        return 1;
    }
    if (ps::ComCarrier(port))
        return 0;
    (void)core::SetMailerStateText("Carrier Lost !");
    core::MailerLogLine("== Modem Lost Carrier");
    f.broken = 1;
    return 1;
}

void EndCall(ps::Port port)
{
    if (port == ps::kIsdnPort) {
        (void)ps::IsdnHangUp();
    } else if (ps::ComPortValid(port)) {
        // The port keeps DTR up when it closes (the listener reopens it often): the call is hung up first.
        ps::ComHangUp(port);
        ps::ComClosePort(port);
    }
    CallListener().ReleaseHold();
    CallLineFlags& f = CallLine();
    f.in_session = 0;
    f.broken = 0;
    f.line_busy = 0;
    f.line2_busy = 0;
    LampWord(Lamp::Outgoing1) = kLampOff;
    LampWord(Lamp::Outgoing2) = kLampOff;
    core::SetSessionPriority(0);
}

}  // namespace mailer

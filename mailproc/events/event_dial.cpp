#include "mailproc/events/event_dial.h"

#include <cstdio>
#include <vector>

#include "core/address/address_text.h"
#include "core/address/fido_address.h"
#include "core/address/node_lookup_service.h"
#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/text/text_rewrite.h"
#include "core/util/path_helpers.h"
#include "mailer/session/isdn_detection.h"
#include "mailproc/events/event_flags.h"
#include "platform/win/code_page.h"

namespace mailproc {

namespace {

constexpr int kScriptPauseMs = 500;
constexpr int kWaitStepMs = 100;
constexpr int kDialPauseSteps = 10;

bool StopOrRestart()
{
    return EventManagerFlags().stop != 0 || EventManagerFlags().restart != 0;
}

int RunScriptEvent(const EventRecord& r, EventPorts& ports)
{
    ports.Log(
        FormatEventText(core::LangText2("Event <%s>: executing script", "Событие <%s>: выполняется скрипт"), r.name));
    const std::string running =
        core::LangText2("Event <%s>: Executing script <%s>", "Событие <%s>: выполняется скрипт <%s>");
    ports.Sleep(kScriptPauseMs);
    if (EventTextSet(r.failed_script)) {
        ports.Log(FormatEventText(running, r.name, r.failed_script));
        (void)ports.RunScript(r.failed_script);
    }
    ports.Sleep(kScriptPauseMs);
    if (EventTextSet(r.ok_script)) {
        ports.Log(FormatEventText(running, r.name, r.ok_script));
        (void)ports.RunScript(r.ok_script);
    }
    ports.Log(
        FormatEventText(core::LangText2("Event <%s>: End of SCRIPT-EVENT", "Событие <%s>: скрипт завершен"), r.name));
    return 1;
}

}  // namespace

bool BuildEventCall(const std::string& target, const EventRecord& record, mailer::CallRequest& out)
{
    out = {};
    std::string line;
    bool boss = false;
    for (int n = 0; core::GetBossLine(n, line); ++n) {
        if (platform::win::EqualsNoCaseAnsi(core::BossLineField(line, core::kBossAddress), target)) {
            boss = true;
            break;
        }
    }
    if (boss) {
        out.number = core::BossLineField(line, 2);
        out.password = core::BossLineField(line, 5);
        out.own_address = core::BossLineField(line, core::kBossOwnAddress);
        out.no_empty_packet = core::GetFieldInt(line, core::kBossNoPollPacket) != 0;
        out.no_hydra = core::GetFieldInt(line, core::kBossNoHydra) != 0;
        out.no_zedzap = core::GetFieldInt(line, core::kBossNoZModem) != 0;
    } else {
        int zone = 0, net = 0, node = 0, point = 0;
        core::NodeInfo info;
        if (core::ParseAddress(target, zone, net, &node, &point) < 3 ||
            core::NodeLookup().FindNodeByAddress(zone, net, node, point, info) == 0)
            return false;
        out.number = info.phone;
        core::TranslateDialNumber(out.number);
        core::AppendOwnAkas(out.own_address, true);
    }
    if (record.alternative == 1)
        out.number = record.alt_number1;
    else if (record.alternative == 2)
        out.number = record.alt_number2;
    core::CFidoAddress address(target);
    out.outbound_directory = core::MakePath(core::OutboundPath(), address.GetDirName());
    (void)core::TranslatePhoneNumber(out.number);
    if (mailer::IsIsdnSystem(target) && (out.number.empty() || out.number[0] != '$'))
        out.number = "$" + out.number;
    return true;
}

int DialEventSystem(const std::string& target, const EventRecord& record, EventPorts& ports)
{
    if (IsScriptTarget(target))
        return RunScriptEvent(record, ports);
    mailer::CallRequest request;
    if (!BuildEventCall(target, record, request)) {
        ports.Log(
            FormatEventText(core::LangText2("Event <%s>: System <%s> not found", "Событие <%s>: адрес <%s> не найден"),
                            record.name, target));
        return kEventDialNotFound;
    }
    EventFlags& flags = EventManagerFlags();
    flags.dialing = 1;
    ports.ShowDialing(true);
    for (int step = 0; step < kDialPauseSteps; ++step) {
        if (StopOrRestart()) {
            ports.ShowDialing(false);
            flags.dialing = 0;
            return kEventDialInterrupted;
        }
        ports.Sleep(kWaitStepMs);
    }
    ports.PlaySound("EVENT_DIALING");
    ports.Log(FormatEventText(core::LangText2("Event <%s>: Dialing %s", "Событие <%s>: набор %s"), record.name,
                              request.number));
    const mailer::CallOutcome outcome = ports.CallSystem(request);
    ports.ShowDialing(false);
    flags.dialing = 0;
    return outcome.result;
}

}  // namespace mailproc

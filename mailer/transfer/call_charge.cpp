#include "mailer/transfer/call_charge.h"

#include <atomic>

#include "core/costs/cost_log.h"
#include "core/lines/call_clock.h"
#include "core/logs/mailer_log.h"
#include "core/util/service_slot.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/text_format.h"

namespace mailer {

namespace {

// A program without the cost engine (the station installs it at start-up) does not charge its calls.
class UnchargedCalls final : public CallChargeService
{
public:
    double CostSinceLastCall() override { return 0; }
    std::string Currency() override { return {}; }
    std::string StartCallCost(const std::string&) override
    {
        SetCallCostActive(false);
        return {};
    }
};

constinit core::ServiceSlot<CallChargeService, UnchargedCalls> g_slot;
std::atomic<double> g_charge{0};
std::atomic<bool> g_active{false};

}  // namespace

CallChargeService& CallCharge()
{
    return g_slot.Get();
}

void SetCallChargeService(CallChargeService* service)
{
    g_slot.Set(service);
}

void SetCallCostActive(bool on)
{
    g_active.store(on);
}

bool CallCostActive()
{
    return g_active.load();
}

void UpdateCostDisplay()
{
    if (!CallCostActive())
        return;
    const double charge = g_charge.load() + CallCharge().CostSinceLastCall();
    g_charge.store(charge);
    MailerProgress().cost.Set(TextF("(%2.2f%s)", charge, CallCharge().Currency().c_str()));
}

double RunningCharge()
{
    return g_charge.load();
}

void ResetRunningCharge()
{
    g_charge.store(0);
}

void LogSessionCost(std::string_view called_system)
{
    if (!CallCostActive())
        return;
    SetCallCostActive(false);
    const double charge = g_charge.load();
    core::MailerLogLine(TextF("Charged money: %2.2f %s", charge, CallCharge().Currency().c_str()));
    MailerProgress().cost.Set("");
    (void)core::AppendCostRecord(core::CallCostRecord::Make(static_cast<std::int32_t>(core::CallClockNow()),
                                                            static_cast<float>(charge), called_system));
}

}  // namespace mailer

#include "mailer/transfer/call_charge.h"

#include <atomic>
#include <ctime>
#include <mutex>

#include "core/costs/cost_log.h"
#include "core/logs/job_log.h"
#include "core/logs/mailer_log.h"
#include "core/util/service_slot.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/text_format.h"

namespace mailer {

namespace {

// No call-cost engine is built into this program yet: the charge of a call stays 0.
class NotBuiltCallCharge final : public CallChargeService
{
public:
    double CostSinceLastCall() override
    {
        core::NoteNotBuilt(m_noted, core::kMailerLog, "Call cost engine");
        return 0;
    }
    std::string Currency() override { return {}; }
    std::string StartCallCost(const std::string&) override
    {
        core::NoteNotBuilt(m_noted, core::kMailerLog, "Call cost engine");
        return {};
    }

private:
    std::once_flag m_noted;
};

constinit core::ServiceSlot<CallChargeService, NotBuiltCallCharge> g_slot;
std::atomic<double> g_charge{0};

}  // namespace

CallChargeService& CallCharge()
{
    return g_slot.Get();
}

void SetCallChargeService(CallChargeService* service)
{
    g_slot.Set(service);
}

void UpdateCostDisplay()
{
    if (!core::IsCostLoggingEnabled())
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
    if (!core::IsCostLoggingEnabled())
        return;
    const double charge = g_charge.load();
    core::MailerLogLine(TextF("Charged money: %2.2f %s", charge, CallCharge().Currency().c_str()));
    MailerProgress().cost.Set("");
    (void)core::AppendCostRecord(core::CallCostRecord::Make(static_cast<std::int32_t>(std::time(nullptr)),
                                                            static_cast<float>(charge), called_system));
}

}  // namespace mailer

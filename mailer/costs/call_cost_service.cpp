#include "mailer/costs/call_cost_service.h"

#include <cstdint>
#include <mutex>
#include <string>

#include "core/costs/cost_lists.h"
#include "mailer/costs/cost_engine.h"
#include "mailer/transfer/call_charge.h"

namespace mailer {

namespace {

class CallCostService final : public CallChargeService
{
public:
    double CostSinceLastCall() override
    {
        std::lock_guard lock(m_mutex);
        return ChargeElapsedTime(m_counter);
    }
    std::string Currency() override
    {
        std::lock_guard lock(m_mutex);
        return GetCostCurrency();
    }
    std::string StartCallCost(const std::string& number) override
    {
        std::lock_guard lock(m_mutex);
        const core::CConfigList zones = core::CostZoneList();
        ResetRunningCharge();
        m_counter = 0;
        SetCallCostActive(zones.INT1 != 0);
        if (zones.INT1 == 0)
            return {};
        (void)mailer::StartCallCost(number);
        m_counter -= zones.INT3;
        return GetCostZoneName();
    }
    int ConnectOffset() override { return core::CostZoneList().INT3; }
    void ClearCallCost() override
    {
        std::lock_guard lock(m_mutex);
        SetCallCostActive(false);
        ResetRunningCharge();
        m_counter = 0;
    }

private:
    std::mutex m_mutex;
    std::int32_t m_counter = 0;  // seconds left of the units paid
};

}  // namespace

void InstallCallCostService()
{
    static CallCostService service;
    SetCallChargeService(&service);
}

}  // namespace mailer

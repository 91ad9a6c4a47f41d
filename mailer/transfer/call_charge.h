#pragma once
// The running charge of an outgoing call as the transfers show it: `UpdateCostDisplay` adds the cost of the time
// since its last call, `LogSessionCost` books the charge at the call's end. The cost comes from the call-cost
// engine through the service below, which the station installs at start-up; while the call's cost flag is
// clear the charge stays 0 and nothing is booked.

#include <string>
#include <string_view>

namespace mailer {

class CallChargeService
{
public:
    virtual ~CallChargeService() = default;
    // The cost of the time since the previous ask, by the tariff of the running call.
    virtual double CostSinceLastCall() = 0;
    virtual std::string Currency() = 0;
    // The connect of an outbound call: the running charge cleared, the cost flag set from the accounting switch
    // and, when set, the zone of the dialled number found and the charge clock restarted. Answers the zone name
    // for "Charging Zone <%s>", or an empty text while accounting is off (no line is logged then).
    virtual std::string StartCallCost(const std::string& number) = 0;
    // The seconds the line is charged before the modem reports the connect (the cost setup's offset, whether
    // accounting is on or not); the call's start time is taken back by them.
    virtual int ConnectOffset() { return 0; }
    // The start of an outbound call: the cost flag and the running charge cleared.
    virtual void ClearCallCost() {}
};

// The service of the run; nullptr puts the stand-in back.
CallChargeService& CallCharge();
void SetCallChargeService(CallChargeService* service);

// The cost flag of the call: set at the connect of an outbound call while cost accounting is on, cleared at
// its start and its end.
void SetCallCostActive(bool on);
bool CallCostActive();

// `UpdateCostDisplay`: with the cost flag set, adds the cost since the last call to the running charge and
// shows "(%2.2f%s)" with the currency as the mailer window's cost text.
void UpdateCostDisplay();
double RunningCharge();
// The charge of a new call: 0.
void ResetRunningCharge();
// `LogSessionCost`: with the cost flag set, "Charged money: %2.2f %s" as a mailer log line, the cost text
// cleared and a cost record of the charge booked for the called system (at most 19 characters kept); the flag
// is cleared, so that an answered call after it charges nothing.
void LogSessionCost(std::string_view called_system);

}  // namespace mailer

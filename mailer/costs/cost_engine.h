#pragma once
// The tariff engine of outgoing calls: the zone of the dialled number (longest matching prefix of the zone
// table, else its "default" line), the price line of that zone for today's day type, the tariff unit of the
// current time of day, and whole units charged as the seconds pass. The time comes from the call clock
// (core/lines/call_clock.h), the local time of day from the time zone.
//
// A rate text is the cost per unit, a blank and the windows of the day: "0.12 0:00-8:00=240 8:00-18:00=90".
// A window "h:m-h:m=seconds" covers its start up to, not including, its end; one whose five numbers do not all
// read, or whose unit is 0 or less, covers nothing.
//
// The state is of the one outgoing call at a time, on the thread that runs it.

#include <cstdint>
#include <string>
#include <string_view>

namespace mailer {

// Keeps the digits of the number, clears the currency, sets the zone name to "<unknown>", looks the zone up
// and restarts the charge clock; the seconds since the previous restart.
int StartCallCost(std::string_view number);
// The rate text of the zone of the dialled digits; empty when no zone with a price line was found. Sets the
// zone name of every line taken.
std::string FindTariffZone();
// The rate text of the zone for today's day type (Saturday and Sunday the weekend field), and the currency;
// empty when the zone has no price line.
std::string GetZoneRates(std::string_view zone);
// The unit length in seconds of the window holding the current time of day, and the cost per unit; 0 when no
// window does.
int FindRateUnit(std::string_view rate_text, float& cost);
// Seconds since the previous ask (or StartCallCost), and the clock restarted.
int SecondsSinceLastCharge();
// Charges the units the elapsed seconds have begun: each time the counter (the seconds left of the units paid)
// falls below 0 one more unit; the cost to add.
double ChargeElapsedTime(std::int32_t& counter);
std::string GetCostZoneName();
std::string GetCostCurrency();

}  // namespace mailer

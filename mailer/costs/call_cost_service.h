#pragma once
// The station's charge of outgoing calls: the tariff engine behind the transfers' cost display.

namespace mailer {

// Installs the service for the run (again: the same one).
void InstallCallCostService();

}  // namespace mailer

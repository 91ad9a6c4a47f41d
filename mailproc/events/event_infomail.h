#pragma once
// The local notification that an event has ended: a netmail from "Event-manager" to the user in NETMAIL, stored
// as already sent so that it never leaves the station.

#include <string>

#include "core/msgbase/netmail_writer.h"
#include "mailproc/events/event_record.h"
#include "platform/win/clock.h"

namespace mailproc {

// The mail in the UI language; the record's tries as they stand, the time as the local date and time of now.
core::NetmailFields BuildEventInfomail(const EventRecord& record, bool success, const platform::win::LocalTime& now);

// WriteEventInfomail: "Infomail generation disabled" when `DontGenInfo` is set, else the mail is written and
// "Local Infomail generated." logged.
void WriteEventInfomail(const EventRecord& record, bool success, const platform::win::LocalTime& now);

}  // namespace mailproc

#pragma once
// The requests of the mailer window's buttons that the running calls read between bytes, tries and waits:
// `MailerAbortState` (0 nothing pending, 1 an abort was asked for, 3 the session has honoured it) and the
// skip-call flag (1: abort only the current call or wait and go on with the next queue line), which Skip Call
// sets together with the abort request. The mailer job clears both.

#include "platform/win/shared_flag.h"

namespace mailer {

constexpr int kAbortNone = 0;
constexpr int kAbortRequested = 1;
constexpr int kAbortHonoured = 3;

platform::win::SharedFlag& MailerAbortState();
platform::win::SharedFlag& SkipCallRequest();

}  // namespace mailer

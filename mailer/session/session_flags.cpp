#include "mailer/session/session_flags.h"

namespace mailer {

namespace {

constinit platform::win::SharedFlag g_abort{kAbortNone};
constinit platform::win::SharedFlag g_skip{0};

}  // namespace

platform::win::SharedFlag& MailerAbortState()
{
    return g_abort;
}

platform::win::SharedFlag& SkipCallRequest()
{
    return g_skip;
}

}  // namespace mailer

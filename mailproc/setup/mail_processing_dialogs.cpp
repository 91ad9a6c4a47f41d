#include "mailproc/setup/mail_processing_dialogs.h"

#include "core/logs/job_log.h"

namespace mailproc {

namespace {

constexpr int kCancel = 2;

}  // namespace

core::DialogRegistry& MailProcessingDialogs()
{
    static core::DialogRegistry registry(core::kEventsLog, {
                                                               {kNodelistSetup, "Nodelist setup", kCancel},
                                                               {kTicSetup, "TIC echo setup", kCancel},
                                                               {kHatchFile, "Hatching a file", kCancel},
                                                               {kEventManager, "Event manager", kCancel},
                                                               {kScriptEditor, "Script editor", kCancel},
                                                           });
    return registry;
}

}  // namespace mailproc

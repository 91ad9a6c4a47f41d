#include "mailer/setup/mailer_dialogs.h"

#include "core/logs/job_log.h"

namespace mailer {

namespace {

constexpr int kCancel = 2;

}  // namespace

core::DialogRegistry& MailerDialogs()
{
    static core::DialogRegistry registry(core::kMailerLog, {
                                                               {kModemSetup, "Modem setup", kCancel},
                                                               {kIsdnSetup, "ISDN setup", kCancel},
                                                               {kDialTimeouts, "Dialling time-outs", kCancel},
                                                               {kSoundSetup, "System sounds", kCancel},
                                                               {kTrashcanFilter, "Trashcan filter", kCancel},
                                                               {kIncomingTimes, "Incoming call times", kCancel},
                                                               {kRingCount, "Number of rings", kCancel},
                                                               {kRequestPaths, "Request paths", kCancel},
                                                               {kMagicNames, "Magic file names", kCancel},
                                                               {kFaxSetup, "Fax setup", kCancel},
                                                               {kBbsMain, "BBS setup", kCancel},
                                                               {kBbsGroups, "BBS user groups", kCancel},
                                                               {kBbsUsers, "BBS users", kCancel},
                                                               {kBbsAreas, "BBS areas", kCancel},
                                                               {kRemoteSetup, "Remote monitor setup", kCancel},
                                                               {kCostUsers, "Call cost setup", kCancel},
                                                               {kCostAnalysis, "Cost analysis", kCancel},
                                                               {kCallHistory, "Call history", kCancel},
                                                               {kManualPoll, "Manual poll", kCancel},
                                                               {kOutboundView, "Outbound view", kCancel},
                                                               {kXferFilesEdit, "Transfer list editor", kCancel},
                                                               {kFileRequest, "File request dialog", kCancel},
                                                               {kFileRequestSelect, "File request selection", kCancel},
                                                               {kExternalBrowser, "Browser start", kCancel},
                                                               {kBadTransfers, "Bad transfer list", kCancel},
                                                               {kViewReceivedFax, "Fax viewer", 0},
                                                               {kViewFaxPage, "Fax page viewer", 0},
                                                           });
    return registry;
}

}  // namespace mailer

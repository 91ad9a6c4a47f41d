#include "reader/mailops/mail_operation_dialogs.h"

#include "core/logs/job_log.h"

namespace reader {

namespace {

constexpr int kCancel = 2;

}  // namespace

core::DialogRegistry& MailOperationDialogs()
{
    static core::DialogRegistry registry(core::kEventsLog, {
                                                               {kCrosspost, "Crosspost", kCancel},
                                                               {kChooseAutoSaveArea, "Auto-save area choice", kCancel},
                                                               {kPresentAgain, "Present again", -1},
                                                               {kPresentAgainList, "Mails presented again", kCancel},
                                                               {kFileExists, "File-exists prompt", kFileExistsCancel},
                                                               {kAddressInfo, "Address information", kCancel},
                                                               {kFoundAddresses, "Found Internet addresses", kCancel},
                                                               {kChangeTemplate, "Template choice", -1},
                                                               {kChangeDest, "Destination change", kCancel},
                                                           });
    return registry;
}

}  // namespace reader

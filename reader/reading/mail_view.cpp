#include "reader/reading/mail_view.h"

#include "core/address/address_text.h"
#include "core/lang/fido_date.h"
#include "core/mail/mail_display.h"
#include "core/msgbase/netmail_writer.h"
#include "core/text/mail_reflow.h"
#include "platform/win/code_page.h"

namespace reader {

namespace {

std::string AddressText(const core::MailHeader::Address& a)
{
    return a.zone == 0 ? std::string() : core::FormatFtnAddress(a.zone, a.net, a.node, a.point);
}

}  // namespace

MailFields BuildMailFields(const core::MailHeader& h, bool netmail)
{
    MailFields f;
    f.recipient = platform::win::OemToAnsi(h.to.Get());
    f.sender = platform::win::OemToAnsi(h.from.Get());
    f.subject = platform::win::OemToAnsi(h.subject.Get());
    f.date = core::LocalizeFtnDate(h.date.Get());
    if (!(h.status & core::kMailToExport) && h.reception_time != 0)
        f.received = core::FormatFidoDate(h.reception_time);
    f.origin = AddressText(h.origin);
    if (netmail)
        f.destination = AddressText(h.destination);
    return f;
}

bool IsMailToUser(std::string_view recipient)
{
    std::string first_second, second_first;
    core::GetSysopName(first_second, false);
    core::GetSysopName(second_first, true);
    return platform::win::EqualsNoCaseAnsi(recipient, first_second) ||
           platform::win::EqualsNoCaseAnsi(recipient, second_first);
}

void BuildDisplayLines(std::string_view text, bool view_oem, core::CConfigList& lines)
{
    std::string shown;
    core::PrepareMailText(text, shown);
    if (!view_oem)
        shown = platform::win::OemToAnsi(shown);
    core::SplitTextIntoLines(shown, lines);
}

}  // namespace reader

#pragma once
// What the reader shows of a mail: the header fields of the main window and the display lines of its text.

#include <string>
#include <string_view>

#include "core/config/config_list.h"
#include "core/msgbase/mail_header.h"

namespace reader {

// The size of the text buffer a shown mail is read into; a longer text is cut by the read.
inline constexpr std::size_t kMailTextBufferSize = 132071;

// The header fields, in ANSI; empty where the mail has nothing to show.
struct MailFields
{
    std::string recipient;
    std::string sender;
    std::string subject;
    std::string date;         // the written date, localised
    std::string received;     // FidoNet form; not for a mail to export or without a receive time
    std::string origin;       // when its zone is not 0
    std::string destination;  // only in NETMAIL and when its zone is not 0
    std::string location;     // the sender's location (sender_location.h)
};

MailFields BuildMailFields(const core::MailHeader& header, bool netmail);

// The recipient (ANSI) is the user: equal, ignoring case, to the user's name in either order.
bool IsMailToUser(std::string_view recipient);

// The display lines of a stored (OEM) text: kludge lines hidden as the settings say, OEM turned into ANSI
// unless the text is shown in OEM, cut at CR LF and wrapped at 80 columns.
void BuildDisplayLines(std::string_view text, bool view_oem, core::CConfigList& lines);

}  // namespace reader

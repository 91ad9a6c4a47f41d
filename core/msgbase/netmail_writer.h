#pragma once
// Netmails that the program writes itself (receipts, reports, notices, requests): a complete mail with its
// kludge lines, tear line and header, appended to NETMAIL. Also the tear line and the user's name, which every
// written mail uses.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/msgbase/mail_header.h"

namespace core {

struct NetmailFields
{
    std::string from_name;     // ANSI
    std::string from_address;  // "zone:net/node.point"
    std::string to_name;       // ANSI
    std::string to_address;
    std::string subject;       // ANSI
    std::string text;          // ANSI; lines end in CR
    bool crash = false;        // FidoNet attribute 0x0002
    bool second_flag = false;  // FidoNet attribute 0x2000
    bool exported = false;     // stored as already sent: never exported, the scan flag stays
};

// A MSGID serial for a mail written now: the current time, or one more than the last serial of this run when
// that is not smaller, so that no two mails of a run share one.
std::uint32_t NextMsgIdSerial();

// The header and the OEM text of a netmail as WriteNetmail stores it; serial and now are the MSGID serial and
// the time of writing.
void BuildNetmail(const NetmailFields& fields, std::uint32_t serial, std::int64_t now, MailHeader& header,
                  std::string& text);

// Appends the netmail to NETMAIL (area 0) and, unless it is marked exported, sets NETMAIL's scan flag. 1, or 0
// after "E_APPMFAILED" or "E_MODFLAGSET".
int WriteNetmail(const NetmailFields& fields);
// The argument list of the shared utilities: names, addresses, subject and text in ANSI, then the flags.
int WriteNetmail(std::string_view from_name, std::string_view from_address, std::string_view to_name,
                 std::string_view to_address, std::string_view subject, std::string_view text, bool crash,
                 bool second_flag, bool exported);

// "---", then unless `ClearTearline` is set a blank and `Tearline` (default: the version text); OEM when asked.
void BuildTearline(std::string& out, bool to_oem);
// The user's name from `FirstName` and `SecondName`: first name, blank, second name (or the other way round).
void GetSysopName(std::string& out, bool last_name_first);

// The local notice in NETMAIL that an area was created ("Echo-manager" to the user, marked exported), followed
// by fresh counts of NETMAIL.
void WriteNewAreaNotice(std::string_view tag);
// The header and the OEM text of that notice.
void BuildNewAreaNotice(std::string_view tag, MailHeader& header, std::string& text);

}  // namespace core

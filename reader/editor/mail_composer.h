#pragma once
// The text and the header of one mail written in the editor: the kludge lines, the header lines, the body, the
// footer, the tear line and the origin line joined with CR LF and converted to OEM, and a header with the flags
// chosen. A plain function of values, so that a failed save changes nothing the user typed.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/msgbase/mail_header.h"

namespace reader {

enum class DraftMode { NewMail, Reply, Forward, Change };

// What the editor holds when the user saves (ANSI texts, CR LF line ends).
struct MailDraft
{
    DraftMode mode = DraftMode::NewMail;
    bool netmail = false;            // the area is NETMAIL
    bool bbs_area = false;           // the area "$BBSMAILS$": the own address need not parse
    std::string own_address;         // the address the mail is sent from
    std::string destination;         // the address field (NETMAIL)
    std::string from, to, subject;   // as typed
    std::string header_lines;        // box of the header template
    std::string body;                // the text box
    std::string footer;              // box of the footer template
    std::string origin_text;         // the chosen origin, without " * Origin: " and the address
    std::string reply_argument;      // REPLY kludge argument; empty: no REPLY line
    std::uint32_t reply_serial = 0;  // the answered mail's serial (offset 214)
    std::string kept_reply_line;     // change mode: the mail's own REPLY line from its 0x01 to its line end
    bool netmail_origin = false;     // `NetmailOrigin`: NETMAIL gets an origin line too
    bool char_conversion = false;    // "Char conversion"
    bool file_attach = false, request_receipt = false, send_direct = false, kill_after_send = false;
    bool is_private = false, do_not_scan = false;
};

// The boss node a point's mail goes to directly (status 0x100).
struct DirectRoute
{
    std::uint16_t zone = 0, net = 0, node = 0;
};

// When the mail is written: its MSGID serial and the time in seconds since 1970.
struct DraftStamp
{
    std::uint32_t serial = 0;
    std::int64_t now = 0;
};

// ConvertedTextTooLong: the character conversion would make the text longer than a mail text can be.
enum class ComposeResult { Ok, InvalidOwnAddress, InvalidDestination, ConvertedTextTooLong };

// Reads "zone:net/node[.point]" as the editor takes addresses: at least zone, net and node, every number from 0
// to 65535 (a larger one makes the address invalid rather than wrapping). False when it does not read so.
bool ReadMailAddress(std::string_view text, core::MailHeader::Address& out);

// The origin text cut to 65 minus the length of the own address.
std::string CutOriginText(std::string_view origin, std::string_view own_address);

// The hexadecimal serial after the second word of a "\x01REPLY: address serial" or "\x01MSGID: ..." line; 0
// when there is none.
std::uint32_t KludgeSerial(std::string_view line);

// "zone:net/node.point" with the point always written.
std::string FullAddressText(const core::MailHeader::Address& address);

// The REPLY argument of an answer: the answered mail's MSGID ("address serial") when it has one, else its origin
// address with the point always written.
std::string ReplyArgument(std::string_view msgid, const core::MailHeader& answered);

// Builds the mail. direct_route: the boss node when the mail goes there directly (NETMAIL to a point with "Send
// direct"), else null. The text is OEM, ready for DbAddMail; the header's text fields are OEM too.
ComposeResult ComposeMail(const MailDraft& draft, const DraftStamp& stamp, const DirectRoute* direct_route,
                          core::MailHeader& header, std::string& text);

}  // namespace reader

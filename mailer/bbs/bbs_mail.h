#pragma once
// Mail between the BBS's users and for the sysop: kept in the local area "$BBSMAILS$" of the message base,
// which the scanner never exports; a mail to the sysop is also copied into "LOCALMAIL", where the station's
// user reads it. Users see the mails addressed to them after login and on "CHECKFORMAIL", and may delete them.

#include <string>
#include <string_view>

#include "core/msgbase/mail_header.h"
#include "mailer/bbs/bbs_terminal.h"

namespace mailer {

// Mail texts are kept up to this size.
constexpr std::size_t kBbsMailTextMax = 128 * 1024;

// The colour of a mail line as ANSI codes (second code first, -1 for none): white, a kludge (0x01) bright
// black, an origin line bright magenta, a tear line magenta, a quote ('>' among the first five characters)
// bright yellow; a later rule wins.
struct BbsLineColour
{
    int code = 37;
    int second = -1;
};
BbsLineColour BbsMailLineColour(std::string_view line);

// Whether a recipient is the sysop: his full name, first name first or last name first, without regard to
// case (OEM texts).
bool IsBbsSysop(std::string_view name);

// `BbsEnterMail`: the preset recipient ("SYSOP" for the station's user); the index of the BBS mail area when
// a mail was stored, else -1.
int BbsEnterMail(BbsTerminal& t, const std::string& preset);
// `BbsCheckMail`.
void BbsCheckMail(BbsTerminal& t);
// `BbsShowMail`.
void BbsShowMail(BbsTerminal& t, core::MailHeader& header, const std::string& text, int area);
// `BbsShowMailLine`: the line at the position (ended by CR or the text's end) in its colour; the position moves
// past it.
void BbsShowMailLine(BbsTerminal& t, const std::string& text, std::size_t& position);

}  // namespace mailer

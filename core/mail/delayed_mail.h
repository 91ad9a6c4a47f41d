#pragma once
// Mails put aside for some days: each is a file in the message base's folder "delayed", named by its time of
// presentation in lower-case hexadecimal without extension, holding the area tag (100 bytes, NUL-terminated),
// the mail header (238 bytes) and the text (the header's text length). When its time has come the mail is
// added to its area again, unread and not answered.

#include <cstdint>
#include <string>

#include "core/msgbase/mail_header.h"

namespace core {

inline constexpr std::size_t kDelayedTagBytes = 100;

struct DelayedMail
{
    std::string tag;
    MailHeader header;
    std::string text;  // without its terminating zero
};

std::string DelayedMailFolder();
// The first free name for a mail delayed by days from now: the start of that day (UTC) + 11, counting up.
std::uint32_t FreeDelayedMailTime(const std::string& folder, std::int64_t now, int days);

// The file bytes of a delayed mail: tag field, header (its text length set from the text), text, zero byte.
std::string EncodeDelayedMail(const DelayedMail& mail);
// Reads a delayed-mail file; with_text false stops after the header. false when it is too short.
bool ReadDelayedMail(const std::string& path, DelayedMail& out, bool with_text);

// Writes the mail of the area as a delayed-mail file: 1, or 0 after "E_CANCDFW", "E_MEM_OUT" or
// "E_DBGETMAILTEXT". The file appears whole or not at all.
int DelayMail(int area_index, const MailHeader& header, int days);
// The shown mail (`CurrentArea`).
int DelayMail(int days);

// Adds every due delayed mail to its area again (creating the area when it is gone) and deletes its file once
// the mail is stored; a mail that could not be stored stays for the next run. 1, or 0 when out of memory.
int PresentDelayedMails();

}  // namespace core

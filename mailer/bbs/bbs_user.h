#pragma once
// The user records of `bbsuser.cfg`: one TAB line per user (OEM texts), read into the session user, written
// from it, and replaced in the list when the session ends.
//
//   field  0 full name (first name, a blank, last name; matched without regard to case)
//          1 language (a section of the language texts)   2 security level   3 group letters
//          4 street   5 town   6 telephone   7 modem/fax   8 lines per page   9 ANSI colours "1" or "0"
//         10 password checksum, 8 hexadecimal digits ("%08X"; the setup dialog writes "%08x"), 0 = none
//         11 seconds left   12 date of the record, MM/DD/YY
//  13-15 are empty and written only by the setup dialog.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "mailer/bbs/bbs_session_state.h"

namespace mailer {

// The password checksum: the CRC-32 table run over the text from 0, not inverted.
std::uint32_t BbsPasswordCrc(std::string_view password);

// The local date MM/DD/YY of a time.
std::string BbsDateText(std::time_t time);

// Every field of the line into the user (the full name split into first and last name at its first blank).
void ParseBbsUserRecord(std::string_view line, BbsSessionUser& user);
// `BbsFormatUserRecord`: the 13 fields of the user, with the date given in field 12. A control character in a
// text (one that would split the line or its fields) becomes a blank.
std::string FormatBbsUserRecord(const BbsSessionUser& user, std::string_view date);

// The user list with every line of that name (without regard to case) replaced by the record, the others kept
// in their order.
std::vector<std::string> ReplaceBbsUserRecords(const std::vector<std::string>& items, std::string_view full_name,
                                               std::string_view record);

}  // namespace mailer

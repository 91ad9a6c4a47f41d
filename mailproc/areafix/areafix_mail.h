#pragma once
// The netmail both areafix dialogs write for a boss: to the boss's area manager (boss field 12), the areafix
// password (field 13) as its subject, as the area managers expect it, one request line a line in the text. It is
// stored in NETMAIL with the scan flag set, so the next outbound scan sends it to the boss.

#include <cstdint>
#include <string>
#include <vector>

#include "core/msgbase/mail_header.h"

namespace mailproc {

// Boss line fields of the areafix mail.
inline constexpr int kBossAreafixName = 12;
inline constexpr int kBossAreafixPassword = 13;
inline constexpr int kBossAreafixPlus = 14;

// Field 14 asks for "+" before the tags to link when it begins with '1'.
bool BossWantsPlus(const std::string& boss_line);

// The header and the stored text of the mail; serial and now are the MSGID serial and the time of writing.
void BuildAreafixMail(const std::string& boss_line, const std::vector<std::string>& lines, std::uint32_t serial,
                      std::int64_t now, core::MailHeader& header, std::string& text);

// Appends the mail to NETMAIL and sets NETMAIL's scan flag (a wait cursor meanwhile). 1 after "M_ECHOSEND", or 0
// after "E_APPMFAILED" or "E_MODFLAGSET".
int WriteAreafixMail(const std::string& boss_line, const std::vector<std::string>& lines);

}  // namespace mailproc

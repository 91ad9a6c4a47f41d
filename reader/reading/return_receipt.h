#pragma once
// Answering a return-receipt request: a NETMAIL mail whose attribute word asks for a receipt (0x1000), neither
// to export nor exported, gets "DY_GENRESP"; on Yes a receipt netmail goes from its recipient back to its
// sender. Yes or No, the request bit is cleared and the header rewritten, so the question comes once.

#include <string>
#include <vector>

#include "core/msgbase/mail_header.h"
#include "core/msgbase/netmail_writer.h"

namespace reader {

inline constexpr std::uint16_t kReturnReceiptRequest = 0x1000;
inline constexpr const char* kReceiptExtraTextFile = "urcptext.txt";

bool AsksForReceipt(const core::MailHeader& header, int area_index);

// The receipt netmail in the UI language; the extra lines ("urcptext.txt" in BasePath) end the text.
core::NetmailFields BuildReceipt(const core::MailHeader& header, const std::vector<std::string>& extra_lines);

// Asks, writes the receipt on Yes, clears the request bit of the header and rewrites header n of the area.
// 1, or 0 after "DBSETHDRBYINDEX" (the header keeps its bit then).
int AnswerReceiptRequest(int area_index, int header_number, core::MailHeader& header);

}  // namespace reader

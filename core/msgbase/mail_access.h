#pragma once
// Mails of an area: appending, replacing, reading texts and headers. Header n is the n-th header of the area's
// ".hdr" file (at byte n x 238). Every operation takes the area's mail lock and uses positioned reads and
// writes, so readers (counts, the reader's list) never disturb an appending writer.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/msgbase/area_db_result.h"
#include "core/msgbase/mail_header.h"

namespace core {

// Texts are the stored bytes (OEM) without their terminating zero: the text record holds the text and one zero
// byte, and the header's text length counts both. The header is updated in place (text offset, text length,
// index, creation time from the date text, subject byte 71 = 0).
AreaDbResult DbAddMail(int index, MailHeader& header, std::string_view text);
// Writes a new text record and rewrites header n to point at it; the old record stays as dead space.
AreaDbResult DbReplaceMail(int index, int n, MailHeader& header, std::string_view text);

// Reads a text into the buffer: min(buffer size, text length) bytes, the last one replaced by a zero byte, so a
// short buffer gives the text cut by one character; a text length of 0 gives an empty text.
AreaDbResult DbGetMailText(int index, const MailHeader& header, std::span<char> buffer);
// The whole text without its terminating zero.
AreaDbResult DbGetMailText(int index, const MailHeader& header, std::string& text);

// A walk over the area's headers in file order: first, then next until AREADB_HEADER_READ_FAILED. Two walkers
// of the same area must not interleave.
AreaDbResult DbReadFirstHeader(int index, MailHeader& out);
AreaDbResult DbReadNextHeader(int index, MailHeader& out);

AreaDbResult DbGetHdrByIndex(int index, int n, MailHeader& out);
// Rewrites header n; unless keep_time is set, its creation time is first recomputed from the date text.
AreaDbResult DbSetHdrByIndex(int index, int n, MailHeader& header, bool keep_time);
// The checked rewrite of a header held since an earlier read: header n is rewritten (keeping its creation time)
// only while it still carries the stamp (offset 172) it had then; a purge or a sort meanwhile may have put another
// mail there, or shortened the area. The test and the write are one step under the area's mail lock. rewritten
// tells which happened.
AreaDbResult DbSetHdrByIndexIfStamp(int index, int n, std::uint32_t stamp, MailHeader& header, bool& rewritten);
// The number of headers in the area's header file.
AreaDbResult DbGetHeaderCount(int index, int& count);

// All headers of the area; false after "DB_FULLHEADERRFAILED" (read failure) or "E_MFOFHR" (memory).
bool DbReadAllHeaders(int index, std::vector<MailHeader>& out);
// Rewrites the headers from the start of the file (the file is not shortened).
AreaDbResult DbWriteAllHeaders(int index, std::span<const MailHeader> headers);

// Sets the read flag of every header of every area and the read counts to the totals.
void DbMarkAllMailsRead();

// The reader's mail sort key (MailSortKey values); any other value leaves the order as it is.
void SetMailSortKey(int key);
int GetMailSortKey();
// Sorts the headers of the areas first..last (inclusive) by the sort key, renumbers them and rewrites the
// header files.
void DbSortMails(int first, int last);

}  // namespace core

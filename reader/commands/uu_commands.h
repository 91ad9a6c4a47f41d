#pragma once
// UU-decoding of mails from the reader: a multiple selection collected while it is on (every mail shown is
// appended to "vksmulti.uue") and decoded at its end, and the decoding of the selected mails, ordered by the
// part numbers their subjects or texts give.

#include <optional>
#include <string_view>

namespace reader {

class MainWindowPort;

struct PartNumber
{
    int part = 0;
    std::optional<int> count;
};
// The part of a posting a mail holds: "(%d/%d)" at the first '(' of the subject, else "[%d/%d]" at its first
// '[', else "section %d of %d" at any "section " of the text (the part number alone suffices).
std::optional<PartNumber> FindPartNumber(std::string_view subject, std::string_view text);

// "Begin multiple selection" (32914) and "End multiple selection" (32915).
void BeginMultipleSelection(MainWindowPort& window);
void EndMultipleSelection();
// "From selected mails" (32916).
void DecodeSelectedMails(MainWindowPort& window);

}  // namespace reader

#pragma once
// A UU-encoded file too large for one mail: the first mail carries the first lines, each later part a run of
// the remaining lines in a mail of its own, with the first mail's kludges, a section line and the footer, tear
// line and origin. The subjects count the parts ("[01/03]"); each part's MSGID serial is the previous one + 1.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

// The encoded lines that did not go into the first mail (each without its line end).
struct UuPending
{
    std::string file_name;  // the short name of the encoded file
    std::vector<std::string> lines;
    bool Active() const { return !lines.empty(); }
};

// Parts in all: the first mail and one per `max_lines` of the pending lines.
int UuPartCount(const UuPending& pending, int max_lines);
// The subject cut to 60 characters with " [nn/mm]" behind it.
std::string UuPartSubject(std::string_view subject, int part, int parts);
// The first part's text up to the CR that ends its "PID:" line; its MSGID serial replaced by the given one (in
// lower-case hexadecimal). Empty when the text has no such lines.
std::string UuKludgeBlock(std::string_view first_text, std::uint32_t serial);
// The text of part `part` (2 ..) as stored (OEM text, CR line ends, TABs expanded); `tail` is the footer, tear
// line and origin line, each ended by a CR (ANSI).
std::string UuPartText(std::string_view kludges, int part, int parts, std::string_view file_name,
                       const std::vector<std::string>& lines, std::size_t first, std::size_t count,
                       std::string_view tail);

}  // namespace reader

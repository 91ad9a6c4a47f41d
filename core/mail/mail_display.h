#pragma once
// A mail's text prepared for the reader: kludge lines hidden or shown, SEEN-BY lines hidden, leading empty
// lines dropped, line ends as CR LF. Also the status letter of the subject list and small look-ups in texts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Longest display text: 131071 characters and the terminator.
inline constexpr std::size_t kDisplayTextLimit = 131071;

struct DisplayOptions
{
    bool show_kludges = false;  // not `HideTags`
    bool show_seen_by = false;  // not `HideSeenBy`
    bool hide_leading = true;   // `HideLeading`
    bool hidden_mode = false;   // `HiddenMode`: hide only the kludges of the hidden list
    std::vector<std::string> hidden_kludges;
};

// The options of the reader's settings and the run's hidden kludge list.
DisplayOptions CurrentDisplayOptions();

void PrepareMailText(std::string_view text, std::string& out, const DisplayOptions& options);
void PrepareMailText(std::string_view text, std::string& out);

// The flags with their low byte replaced by the status letter: the first of 0x01 'D', 0x400 'F', 0x80 'A',
// 0x1000 'B', 0x200 '2', 0x40 'S', 0x20 'P', 0x08 'x' that is set, else a blank.
std::uint32_t MailStatusLetter(std::uint32_t flags);

// From the first "\x01MSGID: " kludge of the text: "address serial" (serial in hexadecimal) and the serial.
// 1, or 0 when there is none.
int ParseMsgIdKludge(std::string_view text, std::string& msgid, std::uint32_t& serial);

}  // namespace core

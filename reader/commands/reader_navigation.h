#pragma once
// The reader's own commands of the main window that move through and look at the shown area: the next unread
// mail, the reply navigation, the structured display and the filter button, the OEM/ANSI display, the time
// between writing and receiving, saving the origin line, copying a header field, the address information and a
// double click in the mail text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

class MainWindowPort;

// Next unread (Space, 119): the first unread mail below the selected one; none, with `LastAreaSelection`,
// the area selection.
void NextUnread(MainWindowPort& window);

// Reply navigation (numeric +, -, *).
enum class ReplyStep {
    NextReply,       // 120: forward to a mail whose reply serial is the shown MSGID serial
    RepliedTo,       // 121: backward to the mail whose MSGID serial is the shown reply serial
    PreviousSibling  // 122: backward to a mail with the same reply serial
};
struct RowSerials
{
    std::uint32_t msgid = 0;
    std::uint32_t reply = 0;
};
// The row found, wrapping around the list and visiting every other row once; -1 when none. A serial of 0 links
// nothing.
int FindReplyRow(const std::vector<RowSerials>& rows, int shown, ReplyStep step);
void NavigateReplies(MainWindowPort& window, ReplyStep step);

// Structured display (Alt+T, 111): switched, said so, the area reloaded; switching it on ends a display filter.
void ToggleStructuredDisplay(MainWindowPort& window);
// The display filter button (1629) pressed or released.
void OnFilterButton(MainWindowPort& window, bool pressed);
// Switch OEM/ANSI (Alt+Q, 129).
void ToggleOemView(MainWindowPort& window);
// Toggle ROT13 display (32884).
void ToggleRot13Display(MainWindowPort& window);

// Time between writing and receiving (115): days, hours and minutes, or nullopt when a date is not valid or the
// mail was received before it was written.
struct TimeDelta
{
    int days = 0, hours = 0, minutes = 0;
};
std::optional<TimeDelta> TimeBetween(std::string_view written, std::string_view received);
void ShowDeliveryTime(MainWindowPort& window);

// Save origin (Alt+G, 132): the text behind "\r * Origin: " (at most 79 characters, cut at '('), in ANSI and
// trimmed; empty when the text has none.
std::string OriginOfText(std::string_view oem_text);
void SaveOrigin(MainWindowPort& window);

// Copy a header field (112 sender, 113 recipient, 114 subject) to the clipboard.
enum class HeaderField { Sender, Recipient, Subject };
void CopyHeaderField(MainWindowPort& window, HeaderField field);

// Address information (1049 the origin, 1050 the reply address): in NETMAIL and LOCALMAIL the destination
// address, elsewhere the address behind "\x01REPLY: " up to a blank, '@' or CR (empty when there is none).
std::string ReplyAddressOfText(std::string_view text);
void ShowAddressInfo(MainWindowPort& window, bool reply_address);

// A double click in the mail text: a fax notice line opens the fax or its page, any other line goes to the
// multimedia step of the display.
enum class TextLineAction { ReceivedFax, FaxPage, Multimedia };
TextLineAction ActionOfTextLine(std::string_view line);
void OnTextLineDoubleClick(MainWindowPort& window, int line);

}  // namespace reader

#pragma once
// The shown mail as text: the form of files and printing (a header block with the date line, the body, CR LF),
// the form of the clipboard (no date line, cut to 131071 characters), the selected lines of the text, and the
// forward block the editor quotes a forwarded mail with. Plain functions of values; the body is the display
// lines as shown, joined by CR LF, in the code page they are shown in.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reader/commands/main_window_port.h"

namespace reader {

// The clipboard form stays within this many characters.
inline constexpr std::size_t kClipboardTextLimit = 131071;

struct ShownText
{
    std::string area_text;           // "%s (%s)": the area tag and description
    ShownFields fields;              // ANSI, as the header fields show them
    std::vector<std::string> lines;  // the display lines, OEM when shown_in_oem, else ANSI
    std::vector<int> selected;       // the selected display lines, in list order
    bool shown_in_oem = false;       // `ViewOem`
};

// "AREA: ...\r\nFROM: ...\r\nDATE: ...\r\nTO  : ...\r\nSUBJ: ...\r\n\r\n", the body and "\r\n"; the header
// block converted to OEM when the text is shown in OEM; with allow_selection and a selection, the body is the
// selected lines only. Every byte 0x01 becomes '@'.
std::string MailAsText(const ShownText& shown, bool allow_selection);

// The clipboard form in ANSI: the header block without the date line, then the whole text (converted to ANSI
// when shown in OEM), cut to kClipboardTextLimit characters; 0x01 becomes '@'.
std::string MailAsClipboardText(const ShownText& shown);

// The selected lines joined by CR LF, in ANSI, 0x01 turned into '@'; empty without a selection.
std::string SelectedLinesText(const ShownText& shown);

struct ForwardFields
{
    std::string user_name;    // `FirstName`, a blank, `SecondName`
    std::string own_address;  // the area's own address (its AKA)
    std::string area_tag;
    std::string area_description;
    ShownFields fields;
};

// The forward block: the summary of the forwarded mail between its two rulers, then an empty line.
std::string ForwardBlock(const ForwardFields& forward);

// The text with every CR removed (files are written with LF line ends).
std::string WithoutCr(std::string_view text);

}  // namespace reader

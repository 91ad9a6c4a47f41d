#pragma once
// The text rules inside EMSI_DAT data. Fields run from '{' to '}', and "}}" inside a field stands for one '}';
// the IDENT field holds items from '[' to ']' with "]]" for one ']'. Bytes above 0x7F and the backslash itself
// travel as a backslash and two hex digits ("\e4", "\5c"); received fields are decoded again ("\\" is taken
// for one backslash too). Also what goes to the logs: the session password masked, control bytes escaped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

// Every byte above 0x7F and every '\' as "\%02x".
std::string EscapeEmsiBytes(std::string_view text);
// "\xx" (two hex digits) and "\\" back to their bytes; any other backslash stays.
std::string UnescapeEmsiBytes(std::string_view text);
// Every c in the text written twice.
std::string DoubleChar(std::string_view text, char c);

// The fields of the data in order, at most max_fields; a field that is not closed is left out.
std::vector<std::string> SplitEmsiFields(std::string_view data, std::size_t max_fields);
// The bracketed items of an IDENT field, at most max_items; an item that is not closed is left out.
std::vector<std::string> SplitIdentItems(std::string_view field, std::size_t max_items);

// For logs: the password field (the third) of any EMSI_DAT data in the text replaced by "********" unless
// it is empty, and control bytes as "\xNN".
std::string MaskEmsiPassword(std::string_view text);
std::string LogSafeText(std::string_view text);

}  // namespace mailer

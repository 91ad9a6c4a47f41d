#pragma once
// Field access on lines of delimited fields (TAB unless the caller says otherwise). Field n counts from 0 and
// empty fields count; most configuration lists hold such lines.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Field n of the text into out; 1, or 0 (out empty) when the text has fewer fields. An empty text has one
// empty field 0.
int GetField(std::string_view text, int n, std::string& out, char delimiter = '\t');
// The same into a caller's buffer of buffer_size bytes: the field is cut to buffer_size - 1 characters and
// always NUL-terminated (nothing is written for a size of 0).
int GetFieldBuf(std::string_view text, int n, char* buffer, std::size_t buffer_size, char delimiter = '\t');
// TAB field n as a decimal number: leading blanks, a sign and digits as the C library reads them; 0 when the
// field does not begin with a number; values beyond the int range are clamped.
int GetFieldInt(std::string_view text, int n);
// TAB field 0.
std::string GetLineTag(std::string_view line);

// Replaces TAB field n by the text. A line with fewer than n TABs is first filled up with TABs; when the line
// has no TAB behind field n, one TAB is appended behind the text.
void SetTabField(std::string& line, int n, std::string_view text);
// The text replaces everything before the first TAB; a line without TAB gets the text put in front of it.
void ReplaceLineTag(std::string& line, std::string_view text);

}  // namespace core

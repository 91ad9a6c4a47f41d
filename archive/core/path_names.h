#pragma once
// Path, name and small number routines shared by every component. Paths inside the library use "\" as
// separator (archives store either slash); the file layer takes both.

#include <cstdint>
#include <string>
#include <string_view>

namespace archive {

std::string ArcAddBackslash(std::string_view path);
std::string RemoveBackslash(std::string_view path);
std::string SlashToBackslash(std::string_view text);
std::string BackslashToSlash(std::string_view text);
// "/" and 0xFF become "\" (not after a double-byte lead byte); trimmed of blanks and control characters.
std::string NormalizeStoredPath(std::string_view text);
std::string OemToAnsiIf(std::string_view text, bool convert);
std::string AnsiToOemIf(std::string_view text, bool convert);
std::string AnsiToOem(std::string_view text, bool convert);
std::size_t BaseNameLength(std::string_view text);
// head := text before the first separator; text keeps what follows it (or becomes empty).
void SplitAtText(std::string& text, std::string_view separator, std::string& head);
bool IsUncPath(std::string_view path);
bool IsNumeric(std::string_view text);
// A byte below 32 (a line feed, a tab...): no file name and no line of a list may hold one.
bool HasControlCharacters(std::string_view text);

// Up to and including the last "\" or ":"; "" when there is none.
std::string ExtractFilePath(std::string_view path);
// After the last "\" or ":".
std::string ExtractFileName(std::string_view path);
// From the last "." of the file part, "" when it has none.
std::string ExtractFileExt(std::string_view path);

int MinInt(int a, int b);
int PercentOf(std::int64_t part, std::int64_t whole);
std::uint32_t SwapWords(std::uint32_t value);
bool IsCompressMagic(std::uint16_t word);
bool SameBytes(const void* a, const void* b, std::size_t n);

}  // namespace archive

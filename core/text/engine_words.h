#pragma once
// Word helpers of the mail engine (handshake, TIC files, routing, nodelists): words of a line split by a set
// of delimiter characters, and the trailing path separator.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Appends a separator unless the path ends with one ('\' or '/'); the separator added is '/', as paths are
// joined everywhere; an empty path becomes "/". Returns 0.
int AppendBackslash(std::string& path);
// 1 when the character is in the set, or is TAB, LF or CR; else 0.
int IsDelimiter(char c, std::string_view delimiters);
// Number of maximal runs of non-delimiters.
int WordCount(std::string_view text, std::string_view delimiters);
// Offset of the first character of the n-th run of delimiters (n from 1); the text's length when there
// are fewer runs, 0 for n below 1.
std::size_t FindDelimiterRun(int n, std::string_view text, std::string_view delimiters);
// Word n (from 1): a pointer to it inside the text, or null when the text has fewer words. The word is
// copied into the buffer, cut to buffer_size - 1 characters and NUL-terminated (nothing for a size of 0).
const char* GetWord(int n, std::string_view text, std::string_view delimiters, char* buffer, std::size_t buffer_size);
// Word n (from 1) as a string; "" when the text has fewer words.
std::string GetWord(int n, std::string_view text, std::string_view delimiters);

}  // namespace core

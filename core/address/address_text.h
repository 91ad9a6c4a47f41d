#pragma once
// The text forms of a FidoNet address: "zone:net/node.point" with its short forms, the underscore form that
// names outbound folders, and the character checks of typed address text. Parsing follows the C scanf rules
// the stored files and dialogs were written with: numbers may carry blanks and a sign before them, the first
// mismatch ends the reading, and the count of numbers read is the result.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The scanf reading of numbers between literal separators, "%d<s0>%d<s1>%d...": up to count numbers into
// outs (count - 1 separators given); returns how many were read before the first mismatch.
int ScanFields(std::string_view text, std::string_view separators, int* const* outs, int count);

// Reads "%d:%d" when node is null, "%d:%d/%d" when point is null, else "%d:%d/%d.%d". Every given output is
// zeroed first; a part that is missing stays 0. Returns the number of fields read (0 to 4, never negative).
int ParseAddress(std::string_view text, int& zone, int& net, int* node = nullptr, int* point = nullptr);

// "%d:%d" when node is 0 (node and point left out), "%d:%d/%d.%d" when point is not 0, else "%d:%d/%d".
std::string FormatFtnAddress(int zone, int net, int node, int point);
void FormatFtnAddressStr(std::string& out, int zone, int net, int node, int point);

// As ParseAddress with 16-bit outputs; numbers outside that range wrap as a C short conversion does.
int ParseAddressShort(std::string_view text, std::int16_t& zone, std::int16_t& net, std::int16_t* node = nullptr,
                      std::int16_t* point = nullptr);

// "%d_%d_%d_%d", or "%d_%d_%d" when point is 0 (node 0 is kept).
std::string FormatAddressDir(int zone, int net, int node, int point);
// Zeroes the given outputs, then reads "%d_%d_%d_%d" (point given) or "%d_%d_%d"; null outputs are skipped.
int ParseAddressDir(std::string_view text, int* zone, int* net, int* node, int* point);

// True when every character is a digit, '.', '/' or ':' (an empty text counts as true).
bool IsAddressChars(std::string_view text);
// True when the text holds ':' and '/' and IsAddressChars holds.
bool IsAddressText(std::string_view text);

}  // namespace core

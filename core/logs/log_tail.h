#pragma once
// What the log viewer shows of a job log: the whole log while it is small, else about its last 31,000 bytes
// from the first whole line on, with CR LF line ends for the text field.

#include <string>

namespace core {

constexpr long long kLogViewWholeLimit = 31500;  // a log up to this size is shown whole
constexpr long long kLogViewTail = 31000;        // of a longer one, this many bytes before its end
constexpr std::size_t kLogViewPiece = 9998;      // lines are read in pieces of at most this many characters

// The text to show; false when the log cannot be opened (also after the retries the caller makes).
bool ReadLogTail(const std::string& path, std::string& text);

}  // namespace core

#pragma once
// The words of a script line: blank-separated words, the text behind a command word, and the words of a
// program line with double quotes grouping.

#include <string>
#include <string_view>
#include <vector>

namespace mailproc {

// A command line holds at most this many characters.
constexpr std::size_t kMaxScriptLine = 299;

// Runs of characters that are not blanks or TABs.
std::vector<std::string> ScriptWords(std::string_view line);
// The text behind the first word and the blanks that follow it ("" when there is none).
std::string TextAfterCommand(std::string_view line);
// The text behind the word number n (from 0), its leading blanks kept.
std::string TextAfterWord(std::string_view line, std::size_t n);
// The hour, and the minute and second when written ("6", "6:30", "23:59:59"); -1 for those not written. False when
// the text does not begin with a number.
bool ParseScriptClock(std::string_view text, int& hour, int& minute, int& second);
// "2,3" as positions from 0; false for anything but up to 10 numbers from 1 separated by commas.
bool ParseQueuePositions(std::string_view text, std::vector<int>& positions);

}  // namespace mailproc

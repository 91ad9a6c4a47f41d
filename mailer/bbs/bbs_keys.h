#pragma once
// Reading from the BBS terminal: one key from the caller or the console with the session clock running, a
// line of input shown as a bar, and the yes-or-no question. Keys of the console's own (Alt+C, Alt+H, Up and
// Down) act here and never reach the caller's prompt.

#include <cstdint>
#include <string>

#include "mailer/bbs/bbs_terminal.h"

namespace mailer {

// Two minutes before the end of the time the user is warned, once per session.
constexpr int kBbsWarnSeconds = 120;
// The sysop's Up and Down keys give or take this much time.
constexpr int kBbsSysopTimeStepSeconds = 60;

// The bytes a line input takes: the printable characters of the OEM code page. Control characters (TAB, CR,
// LF, 0x01 and the like) would split or forge the fields of the user file, a file list or a mail.
bool IsLineInputByte(std::uint8_t byte);

// `BbsReadKey`: the session clock's step (at most once a second, with the time warning, the time-out and the
// line check), then a console key, else a byte from the caller; 0 for nothing (or a key without a character).
int BbsReadKey(BbsTerminal& t);
// Waits for any key, polling every poll_ms; false on abort.
bool BbsWaitAnyKey(BbsTerminal& t, int poll_ms);
// `BbsInputLine`: the preset text in out is edited; 1 on Enter, 0 on abort.
int BbsInputLine(BbsTerminal& t, std::string& text, std::size_t max_length, const BbsInputOptions& options = {});
// `BbsAskYesNo`: " (Y/N)" from the first characters of "YESCHAR" and "NOCHAR", then a key of either; 1 yes,
// 0 no or abort.
int BbsAskYesNo(BbsTerminal& t);
// The text of a key in the session's language.
std::string BbsText(BbsTerminal& t, const char* key);

}  // namespace mailer

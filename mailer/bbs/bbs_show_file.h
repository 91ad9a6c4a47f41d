#pragma once
// Text files of the BBS ("logo", "NEWUSER", "LOGOFF" and those the menus name): name + ".ANS" with the
// session's ANSI flag on, name + ".ASC" with it off, from the "FILEDIRECTORY" folder of the language. Escape
// sequences go to the caller's terminal and, through the ANSI parser, onto the console.

#include <string>
#include <string_view>

#include "mailer/bbs/ansi_parser.h"
#include "mailer/bbs/bbs_terminal.h"

namespace mailer {

// A text file larger than this is shown only so far.
constexpr std::size_t kBbsTextFileMax = 1024 * 1024;

// The file a name shows, or empty when neither form exists; `tried` gets the path of the preferred form.
std::string BbsTextFilePath(BbsTerminal& t, std::string_view name, std::string* tried = nullptr);

// `BbsShowFile`.
void BbsShowFile(BbsTerminal& t, std::string_view name);

// The console renderer of the parser: the operations carried out on the terminal's console.
int RenderOnConsole(BbsTerminal& t, AnsiOperation operation, int value, AnsiPosition& position);

}  // namespace mailer

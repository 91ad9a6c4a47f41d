#pragma once
// The chat between the caller and the sysop: paged by the user ("YELLSYSOP") with the page sound until the
// sysop answers on the console, or opened by the sysop's Alt+C at once. With ANSI colours each side types in a
// window of its own; without, the lines of both follow each other with the writer's name in front.

#include <deque>
#include <string>

#include "mailer/bbs/bbs_terminal.h"

namespace mailer {

// The page repeats every this many seconds and gives up after 31 of them.
constexpr int kBbsPageRepeatMs = 5000;
constexpr int kBbsPageLimitMs = 31000;

// One side's window of the ANSI chat: its history of finished lines and the line being typed.
struct BbsChatPane
{
    int first_row = 0;     // the window's top row, from 1
    std::size_t rows = 0;  // lines the window holds
    std::deque<std::string> lines;
    std::string current;
};

// A line in the pane is finished (Enter, or past column 78): it joins the history; true when the oldest
// line had to go and the window must be drawn again.
bool FinishChatLine(BbsChatPane& pane);

// `BbsChat`.
void BbsChat(BbsTerminal& t, bool paged_by_user);

}  // namespace mailer

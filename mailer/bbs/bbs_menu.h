#pragma once
// The BBS menus: menu files written by the sysop, one set per language, list the lines of text and the
// commands a user may start, each with the security level and the groups a user needs to get it. The menu
// loop reads the keys and runs the commands until the user logs off, the time is up or the line drops.
//
// A menu line is words separated by blanks (TABs count as blanks):
//   1 directive: DISPLAYFILE, ADDCOMMAND or OUTPUT (any other word makes the line a comment)
//   2 minimum security level   3 group mask
//   4 DISPLAYFILE: a text file; ADDCOMMAND: the keys of the command
//   5 ADDCOMMAND: the command   6 to 10: up to five arguments
// OUTPUT writes the text between the first two double quotes behind the directive.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mailer/bbs/bbs_terminal.h"

namespace mailer {

inline constexpr const char* kBbsMainMenu = "MAIN.MNU";
inline constexpr const char* kBbsGlobalMenu = "GLOBAL.MNU";
constexpr std::size_t kBbsMenuLineMax = 999;
// A menu file larger than this is read only so far.
constexpr std::size_t kBbsMenuFileMax = 256 * 1024;

// `BbsMenuEntry`.
struct BbsMenuEntry
{
    std::string keys;
    std::string command;
    std::array<std::string, 5> arguments;
};

enum class BbsMenuDirective { DisplayFile, AddCommand, Output };

struct ParsedMenuLine
{
    BbsMenuDirective directive = BbsMenuDirective::Output;
    int level = 0;
    std::string mask;
    std::string file;    // DISPLAYFILE
    BbsMenuEntry entry;  // ADDCOMMAND
    std::string text;    // OUTPUT; empty without a pair of quotes
};

// A line of a menu file; false for a comment or a blank line.
bool ParseBbsMenuLine(std::string_view line, ParsedMenuLine& out);
// The lines of a menu file's bytes as the menu reads them (line ends cut, long lines in pieces).
std::vector<std::string> SplitBbsMenuFile(std::string_view bytes);

// `BbsLoadMenu`: interprets the menu file and then "GLOBAL.MNU" beside it, shows the prompt and updates the
// title; 0 when the menu file cannot be opened (no entries, no prompt).
int BbsLoadMenu(BbsTerminal& t, const std::string& path, std::vector<BbsMenuEntry>& entries, std::string& keys);
// `BbsMenuLine`: one line, when it counts for the user.
void BbsMenuLine(BbsTerminal& t, std::string_view line, std::vector<BbsMenuEntry>& entries, std::string& keys);
// `BbsMenuLoop`: 1 when the menus end (log-off or abort).
int BbsMenuLoop(BbsTerminal& t);

// Called after a mail was written, with the index of the BBS mail area, so that the main window reloads its
// display when it shows that area (set by the program).
void SetBbsMailWrittenHook(std::function<void(int area_index)> hook);

}  // namespace mailer

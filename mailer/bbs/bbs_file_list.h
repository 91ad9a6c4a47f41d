#pragma once
// The file areas as a user sees them: the choice of the current area, a file list page by page with a mark
// character in front of each file, the page prompt that marks files, and the automatic entries for files that
// the list does not name yet.

#include <string>
#include <vector>

#include "mailer/bbs/bbs_terminal.h"
#include "mailer/bbs/files_bbs.h"

namespace mailer {

// Lines of a file list are read up to this many characters.
constexpr std::size_t kBbsListLineMax = 8100;
// A file list larger than this is read only so far.
constexpr std::size_t kBbsListFileMax = 16 * 1024 * 1024;

// `BbsSelectFileArea`: "CHANGEFILEAREA".
void BbsSelectFileArea(BbsTerminal& t);
// `BbsListFiles`: "DISPLAYAREA" of a list file.
void BbsListFiles(BbsTerminal& t, const std::string& list_path, std::vector<std::string>& marked);
// `BbsAutoAddFiles`: every file of the folder that the list does not name gets an automatic entry; the number
// of entries added, -1 when the list could not be written.
int BbsAutoAddFiles(const std::string& list_path, const std::string& directory);
// `BbsPagePrompt`: 1 go on, 0 stop; the line counter becomes -1 for no more prompts.
int BbsPagePrompt(BbsTerminal& t, const BbsNameTable& names, int& line_counter, std::vector<std::string>& marked);
// `BbsPrintWrapped`: the description wrapped, each break counted in the line counter.
void BbsPrintWrapped(BbsTerminal& t, std::string_view text, int& line_counter);
// The entry's head "^[FD%s ^[FB%-12s^[FE%-5s ^[FA%s ": mark, name, size and date of the file in the folder.
std::string BbsEntryHead(char mark, const std::string& name, const std::string& directory);
// The lines per page of the session (24 when the user has none).
int BbsLinesPerPage(BbsTerminal& t);
// A list file's lines, read in pieces as the BBS reads them; false when it cannot be read.
bool ReadBbsListLines(const std::string& path, std::size_t line_max, std::vector<std::string>& lines);

}  // namespace mailer

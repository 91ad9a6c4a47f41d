#pragma once
// Mail written by other programs: command files ("*.IMP") dropped into the folder IMPORT, one command per line,
// that set a mail's fields, collect its text, add file requests and store the mail with WRITEMAIL. A file is
// checked whole before anything is stored: a WRITEMAIL into an unknown area stores nothing and keeps the file
// for a later run, and a sender address that is none of the station's own sets the file aside as ".BAD". Files
// that a command attaches or imports must lie below the base folder or a folder of `ImportFolders`.

#include <string>
#include <string_view>

namespace reader {

// A command line: its first word (at most 100 characters, upper-cased) and the value behind it, trimmed.
struct CommandLine
{
    std::string keyword;
    std::string value;
};
CommandLine SplitCommandLine(std::string_view line);

// The outbound sub-folder of a REQUESTFILE word: "#" and dial characters (digits, '+', '-', ',') as it stands,
// or the folder form of an address of zone, net and node (and point); empty when the word is neither.
std::string RequestFolderOf(std::string_view word);

// Runs one command file: 0 when it cannot be opened, names an unknown area or is set aside, else 1.
int ImportTextTemplate(const std::string& path);
// Runs every "*.IMP" of the folder and deletes each that ran.
void ImportTemplateDirectory(const std::string& folder);

}  // namespace reader

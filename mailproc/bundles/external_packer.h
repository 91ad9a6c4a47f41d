#pragma once
// Finding a bundle's packer and running the external packers and unpackers of the packer table. A command
// template is split into words once, and each "%p" and "%f" is replaced inside its word, so a path stays one
// whole argument whatever it holds; no shell ever sees a received name.

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/process.h"

namespace mailproc {

constexpr int kDetectCannotOpen = 1012;
constexpr int kDetectNoPacker = 1014;
constexpr unsigned kPackerTimeoutMs = 300000;

// The row of the packer table whose signature matches the first 10 bytes of the archive; 1012 when the file
// cannot be opened, 1014 when no row matches.
int DetectPacker(const std::string& archive_path);

// The pack command of the packer (name compared without regard to case); 1 found, 0 not.
int FindPackCommand(std::string_view packer_name, std::string& out_command);

// The argument vector of a template: "%p" becomes the files (a mask keeps its mask behind its folder) or the
// folder, "%f" the archive. Empty when the template has no words.
std::vector<std::string> RunExternalPacker(std::string_view command_template, std::string_view files,
                                           std::string_view archive);
// The command line as the logs show it: the words joined by blanks, a word with a blank in quotes.
using platform::win::CommandLineText;

struct PackerRun
{
    bool ran = false;  // it ran to its end (not missing, not timed out)
    int exit_code = -1;
};
// Runs the words in the folder (hidden: its output is dropped; else it goes where ours goes) with the packers'
// time-out of 300000 ms.
PackerRun RunPackerProgram(const std::vector<std::string>& argv, const std::string& working_directory);

}  // namespace mailproc

#pragma once
// Finding a bundle's packer and running the external packers and unpackers of the packer table. A command
// template is split into words once, and each "%p" and "%f" is replaced inside its word, so a path stays one
// whole argument whatever it holds; no shell ever sees a received name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/process.h"

namespace mailproc {

constexpr int kDetectCannotOpen = 1012;
constexpr int kDetectNoPacker = 1014;
constexpr std::uint32_t kPackerTimeoutMs = 300000;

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

// The time-out of the station's programs (packers, unpackers, the pre-toss batch): kPackerTimeoutMs unless
// a test set a shorter one.
std::uint32_t ExternalProgramTimeoutMs();
void SetExternalProgramTimeoutMs(std::uint32_t timeout_ms);
// The show mode `HideCmdWin` (section Common) asks for: hidden (0), else minimised without activation (7).
int ExternalProgramShowMode();

struct PackerRun
{
    int result = 0;               // RunExternalProgram's: 1 it ran and returned 0
    std::uint32_t exit_code = 0;  // the program's code once it ran to its end; 0 when it never did
    // It ran to its end with a code other than 0 (a missing program or a time-out was told by the run itself).
    bool EndedWithError() const { return result != 1 && exit_code != 0; }
};
// Runs the words in the folder through RunExternalProgram with the title, the show mode and the time-out
// above: a missing program and a time-out are told there, and what the program writes goes to the tosser log.
PackerRun RunPackerProgram(std::vector<std::string> argv, std::string_view window_title,
                           const std::string& working_directory);

}  // namespace mailproc

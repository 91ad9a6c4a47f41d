#pragma once
// Running the configured external programs (packers, unpackers, the user's batch files) and judging their
// exit codes, raising the priority for mailer sessions, and returning to the base folder. Programs run
// through platform::win::RunProcess from an argument vector (see process.h), never through a shell.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/process.h"

namespace core {

// Exit codes above this are failures of the running itself, not of the program: a program ended by a
// signal reports this value plus the signal's number.
constexpr std::uint32_t kOwnFailureCodes = 1000000;

// Runs the command line (split into words once, double quotes grouping) in the working directory and waits up
// to timeout_ms. What the program writes is collected and, once it has ended, appended to the tosser log as its
// lines (under the log lock, while that log is on); a log that cannot be written never keeps it from running.
// 1 when it ran and returned 0; 0 otherwise: not found ("E_EXENFOUND" with the command line), not started
// ("E_CANOTEXEC"), timed out ("E_PRTIMOUT" with the command line; the program and its children are ended) —
// each box unless quiet — or a non-zero exit code, which goes to the tosser window in quiet mode too.
// exit_code is written once the program ended. The window title and show mode belong to consoles, which
// programs here do not get. This form is for plain configured commands, in which nothing is substituted.
int RunExternalProgram(std::string_view command_line, std::string_view window_title, std::string_view working_directory,
                       int show_mode, std::uint32_t timeout_ms, std::uint32_t& exit_code, bool quiet);
// The same for a command template with placeholders ("%f", "%p", ...): the template is split into words once
// and each value replaces its placeholder inside its word, so a substituted file name is always part of one
// whole argument, whatever blanks, quotes or shell signs it holds. Messages show the expanded command.
int RunExternalProgram(std::string_view command_template, const std::vector<platform::win::CommandValue>& values,
                       std::string_view window_title, std::string_view working_directory, int show_mode,
                       std::uint32_t timeout_ms, std::uint32_t& exit_code, bool quiet);
// The same for an argument vector the caller built itself (its first word the program): every word is one
// argument as it stands, nothing is split or substituted again. Messages show the words as one line.
int RunExternalProgram(std::vector<std::string> argv, std::string_view window_title, std::string_view working_directory,
                       int show_mode, std::uint32_t timeout_ms, std::uint32_t& exit_code, bool quiet);

// The tosser window's line for a non-zero exit code: "Program returned !Error!: %d" up to 1000000,
// "SPAWNKIT returned !Error!: %d" above (Russian texts for UI language 2).
std::string ExternalExitCodeText(std::uint32_t code);

// 1 raises the priority for a mailer session, 0 restores it; other modes, a second raise or a restore
// without a raise do nothing. Where raising needs a privilege the station lacks, it stays as it is and the
// mailer log says so.
void SetSessionPriority(int mode);

// Makes the BasePath folder the process's current directory; 1 on success, 0 when it cannot be entered.
int SetBaseDirectory();

}  // namespace core

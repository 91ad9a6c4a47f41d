#pragma once
// Mailer output: the mailer log, the mailer window's log list (through the status channel) and, while a
// session runs with diagnostics, the session diagnostics file. Also the mailer's current-state text.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A first byte of a mailer line: the rest goes to the log only, or to the mailer window only. Any other
// first byte is part of the text, and the line goes to both.
constexpr char kMailerLogOnly = 1;
constexpr char kMailerWindowOnly = 2;

// The longest text of a "MAILER_ADD_LISTBOX %s" command.
constexpr std::size_t kMailerWindowLineMax = 16364;

void MailerLogLine(std::string_view line);
// The same for several lines, written to the mailer log at once.
void MailerLogLines(std::span<const std::string> lines);

// The diagnostic level of the run, 0 to 3 ("-dl1" to "-dl3"); written once at start-up.
void SetDiagnosticLevel(int level);
int DiagnosticLevel();

// The session diagnostics file: the mailer opens it for a session when the diagnostic level is above 0
// and closes it at the session's end. Write appends raw text while it is open.
bool OpenMailerDiagnosticsFile(const std::string& path);
void CloseMailerDiagnosticsFile();
bool IsMailerDiagnosticsFileOpen();
void WriteMailerDiagnostics(std::string_view text);

// The mailer's current-state text (at most 149 characters), shown by the mailer window at its next
// refresh. Returns the stored length + 1.
int SetMailerStateText(std::string_view text);
std::string GetMailerStateText();
constexpr std::size_t kMailerStateTextMax = 149;

}  // namespace core

#pragma once
// The five job logs in BasePath: time-stamped lines, a session header at the first write of a run, and a
// trim to about the last "keep" KB when a log has grown past "max" KB. One lock serialises every log write
// of every thread and the log viewer's read, so lines and trims never interleave.

#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

namespace core {

enum LogKind : int {
    kMailerLog = 0,
    kTosserLog = 1,
    kPurgerLog = 2,
    kEventsLog = 3,
    kNodelistLog = 4,
};
constexpr int kLogKindCount = 5;

struct LogKindInfo
{
    const char* file_name;    // in BasePath
    const char* header_name;  // in the session header
    const char* switch_key;   // section Logs, 1 on
    const char* limit_key;    // section Logs, "max,keep" in KB
};
// The table entry of a kind 0-4; nullptr for any other.
const LogKindInfo* GetLogKindInfo(int kind);

constexpr const char* kLogTrimTempName = "vesktmp.$$$";

// The lock of all job logs.
std::recursive_mutex& LogLock();

// Appends the line to the kind's log under the log lock; other kinds are ignored.
void WriteLog(int kind, std::string_view line);
// Appends several lines at once, each with its time, in one write: a job that reports a line per item keeps
// the log's cost per line small.
void WriteLogLines(int kind, std::span<const std::string> lines);

// One log write (the caller holds the log lock): reads the kind's switch and limits, trims and writes the
// session header at the first write of the run, then "hh:mm:ss line". first_write_done is set once the
// header has been written; a log that cannot be opened leaves it clear, so the next write tries again.
void AppendLogLine(int kind, std::string_view file_name, std::string_view log_name, std::string_view line,
                   bool& first_write_done);
void AppendLogLines(int kind, std::string_view file_name, std::string_view log_name,
                    std::span<const std::string_view> lines, bool& first_write_done);

// The kind's switch (default 1) and limits (default 100 and 50 KB).
void GetLogSettings(int kind, int& on, int& max_kb, int& keep_kb);

// When the log is larger than max KB, rewrites it as the trim banner and the lines of about its last keep KB.
// Returns 1 always.
int TrimLogFile(const std::string& log_path, const std::string& temp_path, int max_kb, int keep_kb);

// Text from outside (other programs, peers) as a log may hold it: each control character and each byte that the
// ANSI code page has no printable character for becomes "\xNN" (upper-case hex), so it can neither break a
// line nor reach a terminal or viewer as a command.
std::string EscapeLogText(std::string_view text);

// The texts the logs are made of; the date is "mm/dd/yy", the time "hh:mm:ss".
std::string FormatLogLine(std::string_view time_text, std::string_view line);
std::string FormatSessionHeader(std::string_view log_name, std::string_view date_text);
std::string FormatTrimBanner(std::string_view date_text, std::string_view time_text);

// The local date as "mm/dd/yy" and time as "hh:mm:ss", as the logs write them.
void LocalDateTimeTexts(std::string& date_text, std::string& time_text);

// Clears the first-write flags, as at the start of a run.
void ResetLogSession();

// A stand-in of a part that this program does not build yet, asked for: "<what>: not available in this build"
// goes into the kind's log once a run (per flag) and, every time, to the not-built hook, through which the main
// window shows it to the user. Any thread.
void NoteNotBuilt(std::once_flag& logged, int kind, std::string_view what);
// The hook of the run (called on the noting thread); empty: the log alone.
void SetNotBuiltHook(std::function<void(const std::string& line)> hook);

}  // namespace core

#pragma once
// Running other programs from an argument vector, never through a shell: a configured command line is split
// into words once (SplitCommandLine) and each value a caller puts in stays one whole argument, whatever blanks,
// quotes or shell signs it holds. A program started with RunProcess leads a process group of its own; when it
// outlives its time-out the whole group (its children too) is ended.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

// Words of a command line: blanks and TABs separate, double quotes group (they are removed, "" gives an empty
// word), everything else is taken literally.
std::vector<std::string> SplitCommandLine(std::string_view line);

// A placeholder of a command template ("%f") and the value that takes its place.
struct CommandValue
{
    std::string_view placeholder;
    std::string_view value;
};
// The argument vector of a command template: split into words once (SplitCommandLine), then every placeholder
// inside a word is replaced by its value, so each value is part of that one word whatever it holds. Values are
// not searched again for placeholders; text that is no placeholder stays as it is.
std::vector<std::string> ExpandCommandTemplate(std::string_view command_template,
                                               const std::vector<CommandValue>& values);
// An argument vector as a line for logs and messages: the words joined by blanks, a word that is empty or holds
// a blank in double quotes.
std::string CommandLineText(const std::vector<std::string>& argv);

// The system path of the program file: a name with a separator is taken as a path (resolved without regard to
// case), a bare name is looked up in PATH. A name ending in ".exe", ".bat", ".com", ".cmd" or ".pif" is tried
// as given, then without that suffix. Empty when nothing executable is found.
std::string FindProgram(std::string_view name);

enum class ProcessOutcome {
    Exited,       // exit_code holds its code
    Signalled,    // ended by a signal (signal_number)
    TimedOut,     // outlived the time-out; its process group was ended
    NotFound,     // no such program
    StartFailed,  // found, but it could not be started (error_number)
};

enum class ProcessOutput {
    Inherit,       // the program writes where we do
    Discard,       // to /dev/null
    AppendToFile,  // stdout and stderr appended to output_file
    Capture,       // stdout and stderr kept (up to capture_limit bytes) and handed back in ProcessResult::output;
                   // RunProcess only. When no room for it can be made, the output is dropped and the program runs.
};

struct ProcessOptions
{
    std::vector<std::string> argv{};            // argv[0] names the program (see FindProgram); ANSI texts
    std::string working_directory{};            // empty: ours
    std::optional<std::uint32_t> timeout_ms{};  // none: wait as long as it runs
    ProcessOutput output = ProcessOutput::Inherit;
    std::string output_file{};
    std::size_t capture_limit = 64 * 1024;
};

struct ProcessResult
{
    ProcessOutcome outcome = ProcessOutcome::StartFailed;
    int exit_code = -1;
    int signal_number = 0;
    int error_number = 0;
    std::string output{};  // with ProcessOutput::Capture: what the program wrote, at most capture_limit bytes
};

// Starts the program, with stdin from /dev/null and none of our other descriptors, and waits for it.
ProcessResult RunProcess(const ProcessOptions& options);

// Starts the program and returns at once (viewers, the browser); it is reaped when it ends. false when it
// could not be started.
[[nodiscard]] bool StartDetachedProcess(const std::vector<std::string>& argv, std::string_view working_directory);
// The same for words that are in the system's text already (UTF-8 names, as SystemPath gives them); the first
// word is looked up as FindProgram does.
[[nodiscard]] bool StartDetachedSystemProcess(const std::vector<std::string>& system_argv,
                                              std::string_view working_directory);

// A program that runs beside the caller (a sound that plays on), who may wait for it or end it with its
// process group. Destroying it ends the program when it still runs.
class RunningProcess
{
public:
    RunningProcess() = default;
    ~RunningProcess();
    RunningProcess(RunningProcess&& other) noexcept;
    RunningProcess& operator=(RunningProcess&& other) noexcept;
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    // As RunProcess starts it (the time-out is not used); false when it could not be started.
    [[nodiscard]] bool Start(const ProcessOptions& options);
    bool IsRunning() const;
    // Waits until it has ended; a process that was never started gives StartFailed.
    ProcessResult Wait();
    // Ends the program and its process group, and reaps it.
    void End();

private:
    int m_pid = -1;
};

enum class ProcessPriority { Normal, High };
// Sets the priority of every thread of this process; false when the system refuses (raising needs a privilege
// a user's program does not have).
[[nodiscard]] bool SetProcessPriority(ProcessPriority priority);

}  // namespace platform::win

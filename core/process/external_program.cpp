#include "core/process/external_program.h"

#include <atomic>
#include <mutex>
#include <string>

#include "core/catalog/show_message.h"
#include "core/lang/ui_language.h"
#include "core/logs/job_log.h"
#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "core/settings/base_paths.h"
#include "platform/win/file_system.h"
#include "platform/win/process.h"

namespace core {

namespace {

// The program name is taken from at most this many characters.
constexpr std::size_t kProgramNameMax = 299;
// Of a program's output at most this much reaches the log; a program that writes more is cut there.
constexpr std::size_t kProgramOutputMax = 64 * 1024;

std::atomic<bool> g_priority_raised{false};

// The working directory without the separators at its end ("C:\IN\\" gives "C:\IN"); a root stays.
std::string WithoutTrailingSeparators(std::string_view directory)
{
    std::string text(directory);
    while (text.size() > 1 && (text.back() == '\\' || text.back() == '/'))
        text.pop_back();
    return text;
}

// Appends a program's output to the tosser log, line by line, as one block under the log lock. The output can
// carry names from peers (archive entries), so what does not print is escaped.
void LogProgramOutput(std::string_view output)
{
    std::lock_guard guard(LogLock());
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos)
            end = output.size();
        std::string_view line = output.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (!line.empty())
            WriteLog(kTosserLog, EscapeLogText(line));
        start = end + 1;
    }
}

int RunArgumentVector(std::vector<std::string> argv, const std::string& shown, std::string_view working_directory,
                      std::uint32_t timeout_ms, std::uint32_t& exit_code, bool quiet)
{
    namespace pw = platform::win;
    const std::string name = argv.empty() ? std::string() : argv.front().substr(0, kProgramNameMax);
    if (name.empty() || pw::FindProgram(name).empty()) {
        if (!quiet)
            (void)ShowMessage("E_EXENFOUND", shown);
        return 0;
    }

    pw::ProcessOptions options;
    options.argv = std::move(argv);
    options.argv.front() = name;
    options.working_directory = WithoutTrailingSeparators(working_directory);
    options.timeout_ms = timeout_ms;
    // The program's own messages go into the tosser log while it is on; they are collected first and written
    // through the log after the run, so they never land inside another line or race a trim of the log.
    int log_on = 1;
    int max_kb = 0;
    int keep_kb = 0;
    GetLogSettings(kTosserLog, log_on, max_kb, keep_kb);
    options.output = log_on != 0 ? pw::ProcessOutput::Capture : pw::ProcessOutput::Discard;
    options.capture_limit = kProgramOutputMax;

    const pw::ProcessResult result = pw::RunProcess(options);
    if (!result.output.empty())
        LogProgramOutput(result.output);
    switch (result.outcome) {
    case pw::ProcessOutcome::NotFound:
        if (!quiet)
            (void)ShowMessage("E_EXENFOUND", shown);
        return 0;
    case pw::ProcessOutcome::StartFailed:
        if (!quiet)
            (void)ShowMessage("E_CANOTEXEC");
        return 0;
    case pw::ProcessOutcome::TimedOut:
        if (!quiet)
            (void)ShowMessage("E_PRTIMOUT", shown);
        return 0;
    case pw::ProcessOutcome::Signalled:
        exit_code = kOwnFailureCodes + static_cast<std::uint32_t>(result.signal_number);
        break;
    case pw::ProcessOutcome::Exited: exit_code = static_cast<std::uint32_t>(result.exit_code); break;
    }
    if (exit_code == 0)
        return 1;
    TosserListLine(ExternalExitCodeText(exit_code));
    return 0;
}

}  // namespace

std::string ExternalExitCodeText(std::uint32_t code)
{
    const std::string text = code <= kOwnFailureCodes
                                 ? LangText2("Program returned !Error!: ", "Программа завершилась с ошибкой: ")
                                 : LangText2("SPAWNKIT returned !Error!: ", "SPAWNKIT завершился с ошибкой: ");
    return text + std::to_string(code);
}

int RunExternalProgram(std::string_view command_line, std::string_view window_title, std::string_view working_directory,
                       int show_mode, std::uint32_t timeout_ms, std::uint32_t& exit_code, bool quiet)
{
    (void)window_title;
    (void)show_mode;
    return RunArgumentVector(platform::win::SplitCommandLine(command_line), std::string(command_line),
                             working_directory, timeout_ms, exit_code, quiet);
}

int RunExternalProgram(std::string_view command_template, const std::vector<platform::win::CommandValue>& values,
                       std::string_view window_title, std::string_view working_directory, int show_mode,
                       std::uint32_t timeout_ms, std::uint32_t& exit_code, bool quiet)
{
    return RunExternalProgram(platform::win::ExpandCommandTemplate(command_template, values), window_title,
                              working_directory, show_mode, timeout_ms, exit_code, quiet);
}

int RunExternalProgram(std::vector<std::string> argv, std::string_view window_title, std::string_view working_directory,
                       int show_mode, std::uint32_t timeout_ms, std::uint32_t& exit_code, bool quiet)
{
    (void)window_title;
    (void)show_mode;
    const std::string shown = platform::win::CommandLineText(argv);
    return RunArgumentVector(std::move(argv), shown, working_directory, timeout_ms, exit_code, quiet);
}

void SetSessionPriority(int mode)
{
    namespace pw = platform::win;
    if (mode == 1 && !g_priority_raised.exchange(true)) {
        MailerLogLine(LangText2("Increasing Priority ...", "Увеличение приоритета ..."));
        if (!pw::SetProcessPriority(pw::ProcessPriority::High))
            MailerLogLine(LangText2("Priority not raised: this system allows it only with privileges",
                                    "Приоритет не повышен: система разрешает это только с правами"));
    } else if (mode == 0 && g_priority_raised.exchange(false)) {
        (void)pw::SetProcessPriority(pw::ProcessPriority::Normal);
    }
}

int SetBaseDirectory()
{
    return platform::win::SetCurrentDirectory(BasePath()) ? 1 : 0;
}

}  // namespace core

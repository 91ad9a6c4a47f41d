#include "core/process/external_program.h"

#include <atomic>
#include <string>

#include "core/catalog/show_message.h"
#include "core/lang/ui_language.h"
#include "core/logs/job_log.h"
#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"
#include "platform/win/process.h"

namespace core {

namespace {

// The program name is taken from at most this many characters.
constexpr std::size_t kProgramNameMax = 299;

std::atomic<bool> g_priority_raised{false};

// The working directory without the separators at its end ("C:\IN\\" gives "C:\IN"); a root stays.
std::string WithoutTrailingSeparators(std::string_view directory)
{
    std::string text(directory);
    while (text.size() > 1 && (text.back() == '\\' || text.back() == '/'))
        text.pop_back();
    return text;
}

}  // namespace

std::string ExternalExitCodeText(std::uint32_t code)
{
    const std::string text = code <= kOwnFailureCodes
                                 ? LangText2("Program returned !Error!: ", "Программа завершилась с ошибкой: ")
                                 : LangText2("SPAWNKIT returned !Error!: ", "SPAWNKIT завершился с ошибкой: ");
    return text + std::to_string(code);
}

int RunExternalProgram(std::string_view command_line, std::string_view window_title,
                       std::string_view working_directory, int show_mode, std::uint32_t timeout_ms,
                       std::uint32_t& exit_code, bool quiet)
{
    namespace pw = platform::win;
    (void)window_title;
    (void)show_mode;
    const std::string command(command_line);
    const std::vector<std::string> argv = pw::SplitCommandLine(command);
    const std::string name = argv.empty() ? std::string() : argv.front().substr(0, kProgramNameMax);
    if (name.empty() || pw::FindProgram(name).empty()) {
        if (!quiet)
            (void)ShowMessage("E_EXENFOUND", command);
        return 0;
    }

    pw::ProcessOptions options;
    options.argv = argv;
    options.argv.front() = name;
    options.working_directory = WithoutTrailingSeparators(working_directory);
    options.timeout_ms = timeout_ms;
    // The program's own messages go where the helper of old wrote them: into the tosser log, while it is on.
    int log_on = 1;
    int max_kb = 0;
    int keep_kb = 0;
    GetLogSettings(kTosserLog, log_on, max_kb, keep_kb);
    if (log_on != 0) {
        options.output = pw::ProcessOutput::AppendToFile;
        options.output_file = MakePath(BasePath(), GetLogKindInfo(kTosserLog)->file_name);
    } else {
        options.output = pw::ProcessOutput::Discard;
    }

    const pw::ProcessResult result = pw::RunProcess(options);
    switch (result.outcome) {
    case pw::ProcessOutcome::NotFound:
        if (!quiet)
            (void)ShowMessage("E_EXENFOUND", command);
        return 0;
    case pw::ProcessOutcome::StartFailed:
        if (!quiet)
            (void)ShowMessage("E_CANOTEXEC");
        return 0;
    case pw::ProcessOutcome::TimedOut:
        if (!quiet)
            (void)ShowMessage("E_PRTIMOUT", command);
        return 0;
    case pw::ProcessOutcome::Signalled:
        exit_code = kOwnFailureCodes + static_cast<std::uint32_t>(result.signal_number);
        break;
    case pw::ProcessOutcome::Exited:
        exit_code = static_cast<std::uint32_t>(result.exit_code);
        break;
    }
    if (exit_code == 0)
        return 1;
    TosserListLine(ExternalExitCodeText(exit_code));
    return 0;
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

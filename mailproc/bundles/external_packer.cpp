#include "mailproc/bundles/external_packer.h"

#include <array>
#include <cstdint>

#include "core/packers/packer_table.h"
#include "core/settings/profile_settings.h"
#include "platform/win/file.h"
#include "platform/win/process.h"

namespace mailproc {

namespace pw = platform::win;

int DetectPacker(const std::string& archive_path)
{
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    if (file.Open(archive_path, mode) != pw::FileError::None)
        return kDetectCannotOpen;
    std::array<std::uint8_t, core::kSignatureBytes> head{};
    std::size_t got = 0;
    if (file.Read(head.data(), head.size(), got) != pw::FileError::None)
        return kDetectCannotOpen;
    const int row = core::MatchPackerSignature(core::PackerTable(), std::span<const std::uint8_t>(head.data(), got));
    return row < 0 ? kDetectNoPacker : row;
}

int FindPackCommand(std::string_view packer_name, std::string& out_command)
{
    const core::PackerRows rows = core::PackerTable();
    const int row = core::FindPackerRow(rows, packer_name);
    if (row < 0)
        return 0;
    out_command = rows[static_cast<std::size_t>(row)].packCommand;
    return 1;
}

std::vector<std::string> RunExternalPacker(std::string_view command_template, std::string_view files,
                                           std::string_view archive)
{
    return pw::ExpandCommandTemplate(command_template, {{"%p", files}, {"%f", archive}});
}

PackerRun RunPackerProgram(const std::vector<std::string>& argv, const std::string& working_directory)
{
    PackerRun run;
    if (argv.empty())
        return run;
    pw::ProcessOptions options;
    options.argv = argv;
    options.working_directory = working_directory;
    options.timeout_ms = kPackerTimeoutMs;
    options.output = core::ProfileGetInt(core::ProfileSection::Common, "HideCmdWin", 0) != 0
                         ? pw::ProcessOutput::Discard
                         : pw::ProcessOutput::Inherit;
    const pw::ProcessResult result = pw::RunProcess(options);
    run.ran = result.outcome == pw::ProcessOutcome::Exited;
    run.exit_code = result.exit_code;
    return run;
}

}  // namespace mailproc

#include "mailproc/bundles/external_packer.h"

#include <array>
#include <atomic>
#include <cstdint>

#include "core/packers/packer_table.h"
#include "core/process/external_program.h"
#include "core/settings/profile_settings.h"
#include "platform/win/file.h"

namespace mailproc {

namespace pw = platform::win;

namespace {
std::atomic<std::uint32_t> g_timeout_ms{kPackerTimeoutMs};
}  // namespace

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

std::uint32_t ExternalProgramTimeoutMs()
{
    return g_timeout_ms.load();
}

void SetExternalProgramTimeoutMs(std::uint32_t timeout_ms)
{
    g_timeout_ms = timeout_ms;
}

int ExternalProgramShowMode()
{
    constexpr int kHidden = 0;
    constexpr int kMinimizedInactive = 7;
    return core::ProfileGetInt(core::ProfileSection::Common, "HideCmdWin", 0) != 0 ? kHidden : kMinimizedInactive;
}

PackerRun RunPackerProgram(std::vector<std::string> argv, std::string_view window_title,
                           const std::string& working_directory)
{
    PackerRun run;
    run.result = core::RunExternalProgram(std::move(argv), window_title, working_directory, ExternalProgramShowMode(),
                                          ExternalProgramTimeoutMs(), run.exit_code, false);
    return run;
}

}  // namespace mailproc

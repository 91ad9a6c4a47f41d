#include "core/config/defaults_file.h"

#include "core/config/config_list_file.h"
#include "core/settings/base_paths.h"
#include "core/util/byte_fields.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/program_folders.h"

namespace core {

namespace {

// The archive is small; a larger file is no archive of ours.
constexpr std::size_t kMaxDefaultsFile = 4 << 20;

}  // namespace

bool FindDefaultRecord(std::string_view archive, std::string_view name, std::string& data)
{
    for (std::size_t at = 0; at + kDefaultsRecordSize <= archive.size(); at += kDefaultsRecordSize) {
        const std::string_view record = archive.substr(at, kDefaultsRecordSize);
        const std::size_t nul = record.substr(0, kDefaultsNameSize).find('\0');
        if (nul == std::string_view::npos)
            continue;
        const std::uint32_t length = le::GetU32(record, kDefaultsNameSize);
        if (length > kDefaultsDataSize)
            continue;
        if (!platform::win::EqualsNoCaseAnsi(record.substr(0, nul), name))
            continue;
        data.assign(record.substr(kDefaultsNameSize + 4, length));
        return true;
    }
    return false;
}

std::string EncodeDefaultRecord(std::string_view name, std::string_view data)
{
    std::string record(kDefaultsRecordSize, '\0');
    name = name.substr(0, kDefaultsNameSize - 1);
    data = data.substr(0, kDefaultsDataSize);
    record.replace(0, name.size(), name);
    const auto length = static_cast<std::uint32_t>(data.size());
    le::PutU32(record, kDefaultsNameSize, length);
    record.replace(kDefaultsNameSize + 4, data.size(), data);
    return record;
}

std::string DefaultsFilePath()
{
    const std::string in_base = MakePath(BasePath(), kDefaultsFileName);
    if (platform::win::IsFile(in_base))
        return in_base;
    return MakePath(platform::win::ProgramDataDirectory(), kDefaultsFileName);
}

int RestoreDefaultFile(std::string_view name, const std::string& target_path)
{
    std::string archive;
    if (platform::win::ReadWholeFile(DefaultsFilePath(), archive, kMaxDefaultsFile) != platform::win::FileError::None)
        return 0;
    std::string data;
    if (!FindDefaultRecord(archive, platform::win::PathLeaf(name), data))
        return 0;
    return platform::win::WriteFileAtomically(target_path, data, true) == platform::win::FileError::None ? 1 : 0;
}

}  // namespace core

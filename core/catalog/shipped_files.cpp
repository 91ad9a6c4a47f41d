#include "core/catalog/shipped_files.h"

#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"

namespace core {

const std::vector<const char*>& ShippedFileNames()
{
    static const std::vector<const char*> names{"VeskMsg.def", "lang.def"};
    return names;
}

int CopyMissingShippedFiles(std::string_view program_folder, std::string_view base_folder)
{
    int copied = 0;
    for (const char* name : ShippedFileNames()) {
        const std::string target = MakePath(base_folder, name);
        if (platform::win::PathExists(target))
            continue;
        const std::string source = MakePath(program_folder, name);
        if (platform::win::CopyFile(source, target, true) == platform::win::FileError::None)
            ++copied;
    }
    return copied;
}

}  // namespace core

#include "archive/compress/comp_files.h"

#include <algorithm>
#include <random>

#include "archive/core/dos_time.h"
#include "archive/core/path_names.h"
#include "platform/win/file_status.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/path_names.h"

namespace archive {

ArcHandle CreateTempArchive(const std::string& folder, const std::string& prefix, std::string& name)
{
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::mt19937 rng(device());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string tail;
        for (int i = 0; i < 6; ++i)
            tail += kDigits[rng() % 36];
        const std::string candidate = ArcAddBackslash(folder) + prefix + tail + ".tmp";
        if (FileExists(candidate) || IsDirectory(candidate))
            continue;
        const ArcHandle h = CreateReadWriteFile(nullptr, candidate);
        if (h != kNoHandle) {
            name = candidate;
            return h;
        }
        if (!IsDirectory(folder))
            return kNoHandle;
    }
    return kNoHandle;
}

bool FileIdentityOf(const std::string& name, std::uint64_t& device, std::uint64_t& inode)
{
    platform::win::FileInfo info;
    if (name.empty() || platform::win::GetFileInfo(name, info) != platform::win::FileError::None)
        return false;
    device = info.device;
    inode = info.inode;
    return true;
}

std::vector<ArcSearchRec> ArcFindAll(const std::string& folder, const std::string& mask, std::uint32_t attributes)
{
    std::vector<ArcSearchRec> found;
    const std::string dir = ArcAddBackslash(folder);
    for (const auto& f : platform::win::FindFiles(dir + mask)) {
        ArcSearchRec rec;
        rec.name = f.name;
        if (f.is_directory) {
            if ((attributes & kAttrDirectory) == 0)
                continue;
            rec.attributes = kAttrDirectory;
        } else if (f.is_file) {
            rec.attributes = kAttrArchive;
            rec.size = f.size;
        } else {
            continue;  // pipes, devices and sockets are no files to archive
        }
        if (!f.is_directory && !platform::win::IsWritable(dir + f.name))
            rec.attributes |= kAttrReadOnly;
        rec.time = UnixToLocalDos(f.modified);
        rec.device = f.device;
        rec.inode = f.inode;
        found.push_back(rec);
    }
    std::sort(found.begin(), found.end(), [](const ArcSearchRec& a, const ArcSearchRec& b) { return a.name < b.name; });
    return found;
}

}  // namespace archive

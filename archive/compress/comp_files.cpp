#include "archive/compress/comp_files.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/core/dos_time.h"
#include "archive/core/path_names.h"
#include "archive/core/wildcard.h"

namespace archive {

namespace {

std::string Native(const std::string& name)
{
    return BackslashToSlash(name);
}

// The system's file search treats "*.*" as every name and a trailing "." as "no extension"; the rest is
// the wildcard match without regard to case.
bool SearchMaskMatches(const std::string& name, const std::string& mask)
{
    if (mask == "*" || mask == "*.*")
        return true;
    if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 && name.find('.') == std::string::npos)
        return MatchWildcard(name, mask.substr(0, mask.size() - 2));
    if (!mask.empty() && mask.back() == '.' && name.find('.') != std::string::npos)
        return false;
    return MatchWildcard(name, mask);
}

}  // namespace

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
        const int fd = ::open(Native(candidate).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            name = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return kNoHandle;
    }
    return kNoHandle;
}

ArcHandle OpenReadWriteFile(const std::string& name)
{
    const int fd = ::open(Native(name).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    return fd < 0 ? kNoHandle : fd;
}

bool CutFileBack(ArcHandle handle, std::int64_t size)
{
    return handle >= 0 && ::ftruncate(handle, size) == 0 && ::lseek(handle, size, SEEK_SET) == size;
}

std::int64_t FileSize64(ArcHandle handle)
{
    struct stat st{};
    return handle >= 0 && ::fstat(handle, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

bool CopyFileMode(ArcHandle source, ArcHandle target)
{
    struct stat st{};
    return ::fstat(source, &st) == 0 && ::fchmod(target, st.st_mode & 07777) == 0;
}

bool ReplaceFileWith(const std::string& source, const std::string& target)
{
    return ::rename(Native(source).c_str(), Native(target).c_str()) == 0;
}

std::vector<ArcSearchRec> ArcFindAll(const std::string& folder, const std::string& mask, std::uint32_t attributes)
{
    std::vector<ArcSearchRec> found;
    const std::string dir = folder.empty() ? std::string(".") : Native(folder);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr)
        return found;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || !SearchMaskMatches(name, mask))
            continue;
        struct stat st{};
        if (::stat((dir + "/" + name).c_str(), &st) != 0)
            continue;
        ArcSearchRec rec;
        rec.name = name;
        if (S_ISDIR(st.st_mode)) {
            if ((attributes & kAttrDirectory) == 0)
                continue;
            rec.attributes = kAttrDirectory;
        } else if (S_ISREG(st.st_mode)) {
            rec.attributes = kAttrArchive;
            rec.size = static_cast<std::uint64_t>(st.st_size);
        } else {
            continue;  // devices, pipes and sockets are not files to archive
        }
        if ((st.st_mode & S_IWUSR) == 0)
            rec.attributes |= kAttrReadOnly;
        rec.time = UnixToLocalDos(st.st_mtime);
        found.push_back(rec);
    }
    ::closedir(d);
    std::sort(found.begin(), found.end(), [](const ArcSearchRec& a, const ArcSearchRec& b) { return a.name < b.name; });
    return found;
}

}  // namespace archive

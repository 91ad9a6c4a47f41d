#include "basetool/ziplib/qb_files.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "basetool/ziplib/qb_exceptions.h"
#include "basetool/ziplib/streams.h"
#include "platform/win/code_page.h"
#include "platform/win/file_status.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/path_names.h"

namespace basetool::ziplib {

namespace pw = platform::win;

namespace {

// The private folder lives for the program; it goes with the program when nothing is left in it.
class PrivateFolder
{
public:
    ~PrivateFolder()
    {
        if (!m_path.empty())
            (void)pw::RemoveDirectory(m_path);
    }
    const std::string& Path()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_path.empty() || !pw::IsDirectory(m_path))
            m_path = pw::MakePrivateDirectory(pw::TempDirectory(), "vesktool-");
        return m_path;
    }

private:
    std::mutex m_lock;
    std::string m_path;
};

PrivateFolder& ThePrivateFolder()
{
    static PrivateFolder folder;
    return folder;
}

std::string TempName(const std::string& dir)
{
    std::uint8_t random[2] = {};
    if (!pw::SystemRandomBytes(random, sizeof random)) {
        static unsigned counter = 0;
        random[0] = static_cast<std::uint8_t>(++counter);
        random[1] = static_cast<std::uint8_t>(counter >> 8);
    }
    char leaf[16];
    std::snprintf(leaf, sizeof leaf, "VMS%02X%02X.tmp", random[0], random[1]);
    return pw::JoinPath(dir, leaf);
}

// The folder part of a mask (with its separator) and the mask of the names.
void SplitMask(const std::string& mask, std::string& folder, std::string& names)
{
    const std::size_t at = mask.find_last_of("\\/");
    folder = at == std::string::npos ? std::string() : mask.substr(0, at + 1);
    names = at == std::string::npos ? mask : mask.substr(at + 1);
}

std::vector<pw::FoundFile> SortedFind(const std::string& pattern)
{
    std::vector<pw::FoundFile> found = pw::FindFiles(pattern);
    std::sort(found.begin(), found.end(), [](const pw::FoundFile& a, const pw::FoundFile& b) {
        const int c = pw::CompareNoCaseAnsi(a.name, b.name);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return found;
}

std::string Searched(const std::string& base, const std::string& path)
{
    if (base.empty() || path.empty() || pw::IsPathSeparator(path.front()))
        return path;
    return pw::JoinPath(base, path);
}

void FindIn(const std::string& base, const std::string& folder, const std::string& names, std::uint32_t attributes,
            std::vector<std::string>& list, bool recurse)
{
    for (const pw::FoundFile& f : SortedFind(Searched(base, folder + names))) {
        if (!f.is_directory || (attributes & faDirectory) != 0)
            list.push_back(folder + f.name);
    }
    if (!recurse)
        return;
    for (const pw::FoundFile& f : SortedFind(Searched(base, folder + "*"))) {
        const std::string sub = folder + f.name;
        if (f.is_directory && !pw::IsSymbolicLink(Searched(base, sub)))
            FindIn(base, sub + '\\', names, attributes, list, true);
    }
}

}  // namespace

std::string QbSystemTempDirectory()
{
    const std::string& folder = ThePrivateFolder().Path();
    return folder.empty() ? pw::TempDirectory() : folder;
}

std::string QbGetTempFileName(const std::string& directory, bool create, bool owner_only)
{
    const std::string dir = QbDirectoryExists(directory) ? directory : QbSystemTempDirectory();
    for (int tries = 0; tries < 65536; ++tries) {
        const std::string name = TempName(dir);
        if (!create) {
            if (!pw::PathExists(name))
                return name;
            continue;
        }
        pw::File file;
        pw::OpenMode mode;
        mode.access = pw::FileAccess::ReadWrite;
        mode.disposition = pw::FileDisposition::CreateNew;
        mode.owner_only = owner_only;
        const pw::FileError e = file.Open(name, mode);
        if (e == pw::FileError::None)
            return name;
        if (e != pw::FileError::AlreadyExists)
            throw EInOutError(ErrorCodeOf(e));
    }
    throw EInOutError(ErrorCodeOf(pw::FileError::AlreadyExists));
}

bool QbDirectoryExists(const std::string& name)
{
    if (name.find_first_of("*?") != std::string::npos)
        return false;
    return !name.empty() && pw::IsDirectory(name);
}

void QbCreateDirectories(const std::string& path)
{
    CheckFileError(pw::CreateDirectoryPath(path));
}

void QbFindFiles(const std::string& mask, std::uint32_t attributes, std::vector<std::string>& list, bool recurse)
{
    std::string folder;
    std::string names;
    SplitMask(mask, folder, names);
    FindIn({}, folder, names, attributes, list, recurse);
}

void QbFindFilesFrom(const std::string& base, const std::string& mask, std::uint32_t attributes,
                     std::vector<std::string>& list, bool recurse)
{
    std::string folder;
    std::string names;
    SplitMask(mask, folder, names);
    FindIn(base, folder, names, attributes, list, recurse);
}

std::string QbGetShortFileSpec(const std::string& path)
{
    const std::string folder(pw::PathFolder(path));
    if (!folder.empty() && !pw::IsDirectory(folder))
        throw EQbException(0, "Path not found");
    if (!pw::PathExists(path))
        throw EQbFileNotFound();
    return path;
}

void QbTruncateStream(TFileStream& stream, std::int64_t size)
{
    stream.SetPosition(size);
    stream.SetSize(size);
}

std::int64_t QbGetDriveFreeSpace(const std::string& path)
{
    pw::VolumeSpace space;
    if (!pw::GetVolumeSpace(path, space))
        return 0;
    return static_cast<std::int64_t>(space.free_bytes);
}

std::uint32_t QbFileAttributes(const std::string& path)
{
    if (pw::IsDirectory(path))
        return faDirectory;
    std::uint32_t attributes = faArchive;
    if (!pw::IsWritable(path))
        attributes |= faReadOnly;
    return attributes;
}

}  // namespace basetool::ziplib

#include "mailer/transfer/send_files.h"

#include <filesystem>

#include "core/util/path_helpers.h"
#include "mailer/transfer/session_log.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

namespace pw = platform::win;

// The components of a path as the system names it, absolute and with "." and ".." resolved.
std::vector<std::string> Components(std::string_view path)
{
    std::error_code ignored;
    const std::filesystem::path p = std::filesystem::absolute(pw::SystemPath(path), ignored).lexically_normal();
    std::vector<std::string> parts;
    for (const auto& part : p)
        if (!part.empty() && part != "." && part.string() != "/")
            parts.push_back(part.string());
    return parts;
}

}  // namespace

std::uint64_t SumSendListSizes(const std::vector<OutgoingFile>& files)
{
    std::uint64_t total = 0;
    for (const OutgoingFile& f : files) {
        pw::FileInfo info;
        if (pw::GetFileInfo(f.path, info) == pw::FileError::None && !info.is_directory)
            total += info.size;
    }
    return total;
}

bool OpenSendFile(const std::vector<OutgoingFile>& files, std::size_t n, SendFile& out)
{
    out.file.Close();
    if (n == 0 || n > files.size())
        return false;
    const std::string& path = files[n - 1].path;
    pw::FileInfo info;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    if (pw::GetFileInfo(path, info) != pw::FileError::None || info.is_directory || info.size > kMaxSendFileSize ||
        out.file.Open(path, mode) != pw::FileError::None) {
        out.file.Close();
        LogSessionF("-HSEND: Unable to open %s", path.c_str());
        return false;
    }
    out.path = path;
    out.wire_name = pw::UpperAnsi(core::GetFileNamePart(path));
    out.size = info.size;
    out.modified = info.modified;
    return true;
}

bool PathInsideDirectory(std::string_view path, std::string_view directory)
{
    if (directory.empty())
        return false;
    const std::vector<std::string> folder = Components(directory);
    const std::vector<std::string> file = Components(path);
    if (file.size() <= folder.size())
        return false;
    for (std::size_t i = 0; i < folder.size(); ++i)
        if (file[i] != folder[i])
            return false;
    return true;
}

}  // namespace mailer

#include "archive/compress/recycle_bin.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/core/arc_file.h"
#include "archive/core/path_names.h"

namespace archive {

namespace {

std::string TrashFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.local/share/Trash";
    return {};
}

// Creates the folder and its missing parents, private to the user.
bool MakeFolder(const std::string& path)
{
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        if (::mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// The path as the trash info file keeps it: bytes outside the unreserved set are percent-escaped.
std::string Escaped(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool MoveToRecycleBin(const std::string& name)
{
    const std::string source = BackslashToSlash(name);
    char absolute[4096];
    if (::realpath(source.c_str(), absolute) == nullptr)
        return false;
    const std::string trash = TrashFolder();
    if (trash.empty() || !MakeFolder(trash) || !MakeFolder(trash + "/files") || !MakeFolder(trash + "/info"))
        return false;

    const std::string base = BackslashToSlash(ExtractFileName(SlashToBackslash(absolute)));
    for (int n = 0; n < 1000; ++n) {
        const std::string entry = n == 0 ? base : base + "." + std::to_string(n);
        const std::string info = trash + "/info/" + entry + ".trashinfo";
        // The info file reserves the name; creating it exclusively keeps two deletions apart.
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        char date[32];
        std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &tm);
        const std::string text = "[Trash Info]\nPath=" + Escaped(absolute) + "\nDeletionDate=" + date + "\n";
        const bool written = WriteFile(fd, text.data(), text.size()) == text.size();
        const bool closed = ::close(fd) == 0;
        if (written && closed && ::rename(absolute, (trash + "/files/" + entry).c_str()) == 0)
            return true;
        (void)::unlink(info.c_str());
        return false;
    }
    return false;
}

}  // namespace archive

#include "mailer/bbs/bbs_shipped_files.h"

#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

namespace pw = platform::win;

// The shipped files are small texts.
constexpr std::size_t kShippedFileMax = 256 * 1024;

bool WriteNewFile(const std::string& path, std::string_view bytes)
{
    if (pw::CreateDirectoryPath(pw::PathFolder(path)) != pw::FileError::None)
        return false;
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::CreateNew;
    if (file.Open(path, mode) != pw::FileError::None)
        return false;
    const bool written = file.Write(bytes) == pw::FileError::None;
    file.Close();
    if (!written)
        (void)pw::DeleteFile(path);
    return written;
}

}  // namespace

const std::vector<std::string>& BbsShippedFileNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list{"BBSLANG.DEF"};
        for (const char* language : {"ENGLISH", "GERMAN", "RUSSIAN"}) {
            for (const char* name : {"MAIN.MNU", "GLOBAL.MNU", "logo.ANS", "logo.ASC", "NEWUSER.ANS", "NEWUSER.ASC",
                                     "LOGOFF.ANS", "LOGOFF.ASC"})
                list.push_back(std::string(language) + "/" + name);
        }
        return list;
    }();
    return names;
}

std::string BbsInstalledFileName(std::string_view shipped)
{
    return shipped.find('/') == std::string_view::npos ? std::string(shipped) : "BBS/" + std::string(shipped);
}

int CopyMissingBbsFiles(std::string_view shipped_folder, std::string_view base_folder)
{
    const pw::CodePage oem = pw::CurrentCodePages().oem;
    int copied = 0;
    for (const std::string& name : BbsShippedFileNames()) {
        const std::string target = pw::JoinPath(base_folder, BbsInstalledFileName(name));
        if (pw::PathExists(target))
            continue;
        std::string bytes;
        if (pw::ReadWholeFile(pw::JoinPath(shipped_folder, name), bytes, kShippedFileMax) != pw::FileError::None)
            continue;
        if (WriteNewFile(target, pw::FromUtf8(bytes, oem)))
            ++copied;
    }
    return copied;
}

}  // namespace mailer

#include "platform/win/program_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace platform::win {

std::string ProgramDataSystemDirectory()
{
    const std::string program = ProgramSystemDirectory();
    const std::filesystem::path installed =
        (std::filesystem::path(program) / VESK_INSTALLED_DATA_FROM_PROGRAM).lexically_normal();
    std::error_code ec;
    if (!std::filesystem::is_directory(installed, ec))
        return program;
    std::string folder = installed.string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string ProgramDataDirectory()
{
    return FromSystemName(ProgramDataSystemDirectory());
}

std::string HomeSystemDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

}  // namespace platform::win

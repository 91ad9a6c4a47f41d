#include "archive/formats/rar/rar_read.h"

#include "archive/core/path_names.h"
#include "platform/win/code_page.h"

namespace archive {

std::string RarEntryName(const platform::arclibs::RarFileInfo& file, bool translate)
{
    if (file.name_utf8)
        return SlashToBackslash(platform::win::FromUtf8(file.name, platform::win::CurrentCodePages().ansi));
    return OemToAnsiIf(file.name, translate);
}

}  // namespace archive

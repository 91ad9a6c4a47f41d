#include "archive/formats/zip/zip_names.h"

#include "archive/core/path_names.h"
#include "platform/win/code_page.h"

namespace archive {

namespace pw = platform::win;

std::string ZipNameFromRecord(std::string_view raw, std::uint16_t flags, bool translate_oem)
{
    if (flags & kZipFlagUtf8)
        return SlashToBackslash(pw::FromUtf8(raw, pw::CurrentCodePages().ansi));
    return OemToAnsiIf(raw, translate_oem);
}

std::string ZipUtf8FromStoredName(std::string_view stored, bool translate_oem)
{
    const std::string ansi = translate_oem ? pw::OemToAnsi(stored) : std::string(stored);
    return pw::ToUtf8(ansi, pw::CurrentCodePages().ansi);
}

bool SameZipName(std::string_view a, std::string_view b)
{
    return pw::EqualsNoCaseAnsi(SlashToBackslash(a), SlashToBackslash(b));
}

}  // namespace archive

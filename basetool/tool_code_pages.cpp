#include "basetool/tool_code_pages.h"

#include "platform/win/path_names.h"
#include "platform/win/profile.h"

namespace basetool {
namespace {

namespace pw = platform::win;

constexpr pw::CodePagePair kToolPages{pw::CodePage::Cp866, pw::CodePage::Cp1251};

}  // namespace

pw::CodePagePair SettleToolCodePages(std::string_view station_profile_system_path)
{
    pw::CodePagePair pair = kToolPages;
    // The profile's path is handed to the profile functions in a pair that spells it.
    for (const pw::CodePagePair spelling :
         {pw::CurrentCodePages(), kToolPages, pw::CodePagePair{pw::CodePage::Cp437, pw::CodePage::Cp1252}}) {
        if (!pw::CanSpellSystemName(station_profile_system_path, spelling.ansi))
            continue;
        pw::SetCodePages(spelling);
        const std::string profile = pw::FromSystemName(station_profile_system_path);
        pw::CodePage oem, ansi;
        if (pw::ParseCodePageName(pw::GetProfileString(profile, "Common", "OemCodePage", ""), oem) &&
            pw::ParseCodePageName(pw::GetProfileString(profile, "Common", "AnsiCodePage", ""), ansi))
            pair = {oem, ansi};
        break;
    }
    pw::SetCodePages(pair);
    return pair;
}

std::string OemToAnsi(std::string_view oem)
{
    return pw::OemToAnsi(oem);
}

std::string AnsiToOem(std::string_view ansi)
{
    return pw::AnsiToOem(ansi);
}

std::string DosViewText(std::string_view oem)
{
    return pw::ToUtf8(oem, pw::CurrentCodePages().oem);
}

std::string WinViewText(std::string_view oem)
{
    return pw::ToUtf8(pw::OemToAnsi(oem), pw::CurrentCodePages().ansi);
}

}  // namespace basetool

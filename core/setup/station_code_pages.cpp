#include "core/setup/station_code_pages.h"

#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/setup/station_cfg_dlg.h"
#include "core/setup/station_identity.h"
#include "platform/win/path_names.h"
#include "platform/win/profile.h"

namespace core {
namespace {

namespace pw = platform::win;

constexpr const char* kOemKey = "OemCodePage";
constexpr const char* kAnsiKey = "AnsiCodePage";

int LanguageOfSetting(std::string_view value)
{
    if (value == "Russian")
        return kLangRussian;
    if (value == "German")
        return kLangGerman;
    return kLangEnglish;
}

const char* Number(pw::CodePage page)
{
    return pw::CodePageName(page) + 2;  // "CP866" without "CP"
}

std::string Respelt(const std::string& text, pw::CodePage from, pw::CodePage to)
{
    return pw::FromUtf8(pw::ToUtf8(text, from), to);
}

}  // namespace

pw::CodePagePair CodePagesForLanguage(int ui_language)
{
    if (ui_language == kLangRussian)
        return {pw::CodePage::Cp866, pw::CodePage::Cp1251};
    return {pw::CodePage::Cp437, pw::CodePage::Cp1252};
}

pw::CodePagePair StationCodePages(std::string_view profile_file)
{
    const std::string section = ProfileSectionName(ProfileSection::Common);
    const std::string language = pw::GetProfileString(profile_file, section, "Language", "");
    pw::CodePagePair pair =
        language.empty() ? pw::DefaultCodePages() : CodePagesForLanguage(LanguageOfSetting(language));
    pw::CodePage page;
    if (pw::ParseCodePageName(pw::GetProfileString(profile_file, section, kOemKey, ""), page))
        pair.oem = page;
    if (pw::ParseCodePageName(pw::GetProfileString(profile_file, section, kAnsiKey, ""), page))
        pair.ansi = page;
    return pair;
}

bool HasCodePageSetting()
{
    return ProfileGetString(ProfileSection::Common, kOemKey, kMissingText) != kMissingText &&
           ProfileGetString(ProfileSection::Common, kAnsiKey, kMissingText) != kMissingText;
}

void WriteCodePageSetting(pw::CodePagePair pair)
{
    ProfileWriteString(ProfileSection::Common, kOemKey, Number(pair.oem), true);
    ProfileWriteString(ProfileSection::Common, kAnsiKey, Number(pair.ansi), true);
}

std::string CodePagePairText(pw::CodePagePair pair)
{
    return std::string("OEM ") + Number(pair.oem) + ", ANSI " + Number(pair.ansi);
}

bool ChangeStationCodePages(pw::CodePagePair pair)
{
    const pw::CodePagePair old = pw::CurrentCodePages();
    if (old.oem == pair.oem && old.ansi == pair.ansi)
        return true;
    const std::string data_directory = DataDirectory();
    if (!pw::CanSpellSystemName(pw::ToUtf8(data_directory, old.ansi), pair.ansi))
        return false;
    SetProfileFileName(Respelt(ProfileFileName(), old.ansi, pair.ansi));
    SetDataDirectory(Respelt(data_directory, old.ansi, pair.ansi));
    pw::SetCodePages(pair);
    LoadBasePaths(DataDirectory());
    return true;
}

std::optional<FolderSetting> FirstUnspelledFolderSetting()
{
    const pw::CodePage page = pw::CurrentCodePages().ansi;
    for (const auto& folder : CStationCfgDlg::kFolders) {
        std::string value = ProfileGetString(ProfileSection::Common, folder.key, "");
        if (!pw::IsSpelledFolderName(value, page))
            return FolderSetting{folder.key, std::move(value)};
    }
    return std::nullopt;
}

}  // namespace core

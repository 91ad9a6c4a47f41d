#include "core/settings/profile_settings.h"

#include <cstdio>
#include <mutex>

#include "platform/win/code_page.h"
#include "platform/win/profile.h"

namespace core {

namespace pw = platform::win;

namespace {

std::mutex g_name_lock;
std::string g_profile_file;

}  // namespace

void SetProfileFileName(std::string path)
{
    pw::SetProfileOwnerOnly(path);
    std::lock_guard lock(g_name_lock);
    g_profile_file = std::move(path);
}

std::string ProfileFileName()
{
    std::lock_guard lock(g_name_lock);
    return g_profile_file;
}

std::string ProfileSectionName(int section)
{
    switch (section) {
    case ProfileSection::Common: return "Common";
    case ProfileSection::Editor: return "Editor";
    case ProfileSection::TextImport: return "TextImport";
    case ProfileSection::Colors: return "Colors";
    case ProfileSection::Purger: return "Purger";
    case ProfileSection::Multimedia: return "Multimedia";
    case ProfileSection::Print: return "Print";
    case ProfileSection::Picture: return "Picture";
    case ProfileSection::ExtSearch: return "ExtSearch";
    case ProfileSection::Timeouts: return "Timeouts";
    case ProfileSection::Scripts: return "Scripts";
    case ProfileSection::Tosser: return "Tosser";
    case ProfileSection::Dialogs: return "Dialogs";
    case ProfileSection::Bosses: return "Bosses";
    case ProfileSection::Search: return "Search";
    case ProfileSection::Packers: return "Packers";
    case ProfileSection::Prefixes: return "Prefixes";
    case ProfileSection::Logs: return "Logs";
    case ProfileSection::Sounds: return "Sounds";
    case ProfileSection::Incoming: return "Incoming";
    case ProfileSection::Fonts: return "Fonts";
    default: return "General";
    }
}

std::string ProfileGetString(int section, std::string_view key, std::string_view default_text)
{
    return pw::GetProfileString(ProfileFileName(), ProfileSectionName(section), key, default_text);
}

std::string ProfileGetCommonString(std::string_view key, std::string_view default_text, std::size_t max_length)
{
    std::string value = ProfileGetString(ProfileSection::Common, key, default_text);
    if (value.size() > max_length)
        value.resize(max_length);
    return value;
}

int ProfileGetInt(int section, std::string_view key, int default_value)
{
    return pw::GetProfileInt(ProfileFileName(), ProfileSectionName(section), key, default_value);
}

void ProfileWriteString(int section, std::string_view key, std::string_view value, bool only_if_missing)
{
    if (only_if_missing && ProfileGetString(section, key, kMissingText) != kMissingText)
        return;
    (void)pw::WriteProfileString(ProfileFileName(), ProfileSectionName(section), key, value);
}

void ProfileWriteInt(int section, std::string_view key, int value, bool only_if_missing)
{
    if (only_if_missing && ProfileGetInt(section, key, kMissingInt) != kMissingInt)
        return;
    (void)pw::WriteProfileString(ProfileFileName(), ProfileSectionName(section), key, std::to_string(value));
}

void ProfileClearSection(int section)
{
    (void)pw::WriteProfileSection(ProfileFileName(), ProfileSectionName(section), std::string_view());
}

void ProfileDeleteKey(int section, std::string_view key)
{
    (void)pw::DeleteProfileKey(ProfileFileName(), ProfileSectionName(section), key);
}

std::string ProfileGetSectionText(int section, std::size_t buffer_size)
{
    return pw::GetProfileSection(ProfileFileName(), ProfileSectionName(section), buffer_size);
}

void ProfileWriteSectionText(int section, std::string_view block)
{
    (void)pw::WriteProfileSection(ProfileFileName(), ProfileSectionName(section), block);
}

std::string BuildProfileSectionText(const std::vector<std::string>& lines)
{
    std::string block;
    for (const auto& line : lines) {
        block += pw::UpperAnsi(std::string_view(line).substr(0, line.find('\t')));
        block += '=';
        for (char c : line)
            block += c == '\t' ? ';' : c;
        block += '\0';
    }
    block += '\0';
    return block;
}

}  // namespace core

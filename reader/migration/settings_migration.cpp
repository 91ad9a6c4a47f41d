#include "reader/migration/settings_migration.h"

#include <algorithm>
#include <cstdio>

#include "core/config/config_list.h"
#include "core/lang/version_info.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/text/text_splitters.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/text_file.h"

namespace reader {

namespace pw = platform::win;

namespace {

constexpr std::size_t kTextSourceLength = 100;
constexpr std::size_t kBinaryValues = 20;
constexpr int kSectionCount = 21;  // the fixed sections 0 to 20; any other name is section General

bool HasDriveLetter(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::string SourcePath(std::string_view file)
{
    return !file.empty() && pw::IsPathSeparator(file[0]) ? std::string(file) : core::MakePath(core::BasePath(), file);
}

int SectionNumber(std::string_view name)
{
    for (int section = 0; section < kSectionCount; ++section)
        if (pw::EqualsNoCaseAnsi(core::ProfileSectionName(section), name))
            return section;
    return -1;
}

std::string Field(std::string_view text, int index, char separator)
{
    int n = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (n == index)
            return std::string(
                text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return {};
        start = end + 1;
        ++n;
    }
}

std::optional<std::string> Word(std::string_view text, int index)
{
    const std::vector<std::string_view> words = core::WhiteSpaceWords(text);
    if (index < 0 || static_cast<std::size_t>(index) >= words.size())
        return std::nullopt;
    return std::string(words[static_cast<std::size_t>(index)]);
}

void Replace(std::string& text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
}

}  // namespace

std::optional<MigrationSource> ReadMigrationSource(std::string_view file, int type)
{
    if (file.empty() || HasDriveLetter(file))
        return std::nullopt;
    const std::string path = SourcePath(file);
    if (!pw::IsFile(path))
        return std::nullopt;
    MigrationSource source;
    source.type = type;
    if (type == 3) {
        pw::TextReader reader;
        if (reader.Open(path) != pw::FileError::None)
            return std::nullopt;
        std::string line;
        if (reader.ReadLine(line))
            source.text = line.substr(0, std::min(line.size(), kTextSourceLength));
        return source;
    }
    if (type == 4) {
        std::string bytes;
        if (pw::ReadWholeFile(path, bytes, kBinaryValues * 4) != pw::FileError::None)
            return std::nullopt;
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            const auto byte = [&](std::size_t i) {
                return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i]));
            };
            source.values.push_back(static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24));
        }
        return source;
    }
    core::CConfigList list;
    if (list.LoadList(path, 0) == 0)
        return std::nullopt;
    source.items = list.Items();
    source.text = list.GetHead();
    return source;
}

std::optional<std::string> MigratedValue(const MigrationSource& source, std::string_view section, std::string& key,
                                         int index)
{
    switch (source.type) {
    case 1:
        if (pw::EqualsNoCaseAnsi(key, "Akas")) {
            std::string joined;
            for (const std::string& item : source.items)
                joined += (joined.empty() ? "" : ",") + item;
            return joined;
        }
        return Field(source.text, index, '\t');
    case 2:
    case 3: return Word(source.text, index);
    case 4:
        if (index < 0 || static_cast<std::size_t>(index) >= source.values.size())
            return std::nullopt;
        return std::to_string(source.values[static_cast<std::size_t>(index)]);
    default: break;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= source.items.size())
        return std::nullopt;
    std::string item = source.items[static_cast<std::size_t>(index)];
    if (pw::EqualsNoCaseAnsi(section, "Bosses")) {
        Replace(item, '\t', ';');
        return item + "0;0";
    }
    if (pw::EqualsNoCaseAnsi(section, "Packers")) {
        Replace(item, '\t', ',');
        return item;
    }
    key = Field(item, 0, '\t');
    Replace(item, '\t', ';');
    return item;
}

bool MigrateSettings()
{
    using core::ProfileSection;
    if (!pw::IsFile(kUpdateIniName))
        return false;
    core::CConfigList lines;
    (void)lines.LoadTextList(kUpdateIniName, 0, ',');
    core::ProfileWriteString(ProfileSection::Common, "Language", "Russian", true);

    std::optional<MigrationSource> source;
    for (const std::string& line : lines) {
        if (line.find('\t') == std::string::npos) {
            // "%s %d": the file and its type.
            const std::vector<std::string_view> words = core::WhiteSpaceWords(line);
            int type = 0;
            if (words.size() < 2 || std::sscanf(std::string(words[1]).c_str(), "%d", &type) != 1)
                source.reset();
            else
                source = ReadMigrationSource(words[0], type);
            continue;
        }
        if (!source)
            continue;
        const std::string section_name = Field(line, 0, '\t');
        std::string key = Field(line, 1, '\t');
        int index = 0;
        if (std::sscanf(Field(line, 2, '\t').c_str(), "%d", &index) != 1)
            continue;
        const std::optional<std::string> value = MigratedValue(*source, section_name, key, index);
        if (!value || key.empty())
            continue;
        const int section = SectionNumber(section_name);
        if (core::ProfileGetString(section, key, core::kMissingText) == core::kMissingText)
            core::ProfileWriteString(section, key, *value, false);
    }

    // The keys of newer versions, each only where it is missing.
    const auto missing_int = [](int section, std::string_view key, int value) {
        core::ProfileWriteInt(section, key, value, true);
    };
    missing_int(ProfileSection::Common, "DefaultFreeze", 0);
    missing_int(ProfileSection::Common, "CharConversion", 0);
    missing_int(ProfileSection::Common, "ShortAreaList", pw::IsFile(SourcePath("udefdisp.cfg")) ? 1 : 0);
    missing_int(ProfileSection::Common, "LeftToolbar", pw::IsFile(SourcePath("hideicon.cfg")) ? 0 : 1);
    missing_int(ProfileSection::Editor, "AltColored", 1);
    missing_int(ProfileSection::Editor, "ClearTearline", 0);
    missing_int(ProfileSection::Editor, "NetmailOrigin", 0);
    missing_int(ProfileSection::Editor, "MaxUueLines", 340);
    core::ProfileWriteString(ProfileSection::Editor, "Tearline", core::GetVersionText(0), true);
    missing_int(ProfileSection::Purger, "DeleteSeenBy", 0);
    missing_int(ProfileSection::Purger, "NotProcAsaved", 0);

    (void)pw::RenameFile(kUpdateIniName, kUpdateBakName, pw::RenameMode::ReplaceExisting);
    return true;
}

}  // namespace reader

// Loading and saving a config list: the ".cfg" list files with their mirror, and the plain text lists.

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/config/config_list_file.h"
#include "core/config/defaults_file.h"
#include "core/util/byte_fields.h"
#include "platform/win/clock.h"
#include "platform/win/file_system.h"
#include "platform/win/text_file.h"

namespace core {

namespace {

using platform::win::FileError;

std::uint32_t Now()
{
    return static_cast<std::uint32_t>(platform::win::NowSeconds());
}

// Reads count LF-ended lines from offset on into items; false when the bytes end before the last one. A last
// line without its LF keeps all its characters.
bool ReadItemLines(std::string_view bytes, std::size_t offset, std::uint32_t count, int conversion,
                   std::vector<std::string>& items)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        if (offset >= bytes.size())
            return false;
        std::size_t end = bytes.find('\n', offset);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string item(bytes.substr(offset, end - offset));
        ConvertByFlag(item, conversion);
        items.push_back(std::move(item));
        offset = end + 1;
    }
    return true;
}

std::string EncodeList(const ConfigListHeader& header, const std::vector<std::string>& items, int conversion)
{
    std::string bytes = EncodeConfigListHeader(header);
    for (const std::string& item : items) {
        std::string line = item;
        ConvertByFlag(line, conversion);
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

void RefreshMirror(const CConfigList& list, std::string_view name)
{
    const std::string mirror = ResolveMirrorPath(name);
    if (mirror.empty() || !platform::win::IsFile(mirror))
        return;
    // The readable copy holds what the list holds, passwords too: kept to its owner like the list.
    (void)platform::win::WriteFileAtomically(mirror, BuildMirrorText(list), true);
}

}  // namespace

int CConfigList::LoadList(std::string_view name, int conversion)
{
    m_items.clear();
    const std::string path = ResolveListPath(name);
    if (!platform::win::PathExists(path))
        (void)RestoreDefaultFile(name, path);
    std::string bytes;
    for (int attempt = 0;; ++attempt) {
        if (platform::win::ReadWholeFile(path, bytes) != FileError::None || bytes.size() < 4)
            return 0;
        if (le::GetU32(bytes, 0) == kConfigListMagic)
            break;
        // An old-form file: rewritten in the current form, then read again.
        if (attempt > 0 || !ConvertOldListFile(path)) {
            m_items.clear();
            (void)ShowMessage("E_CONVERSFAILED", path);
            return 0;
        }
        m_items.clear();
    }
    ConfigListHeader header;
    if (!DecodeConfigListHeader(bytes, header))
        return 0;
    INT1 = header.int1;
    INT2 = header.int2;
    INT3 = header.int3;
    INT4 = header.int4;
    INT5 = header.int5;
    m_save_time = header.save_time;
    m_stamp = header.stamp;  // kept as read, not checked
    return ReadItemLines(bytes, kConfigListHeaderSize, header.count, conversion, m_items) ? 1 : 0;
}

int CConfigList::SaveList(std::string_view name, int conversion)
{
    const std::string path = ResolveListPath(name);
    SetSaveTime(Now());
    const ConfigListHeader header{
        static_cast<std::uint32_t>(m_items.size()), INT1, INT2, m_save_time, m_stamp, INT3, INT4, INT5};
    // Written beside the old file and renamed over it: a failure leaves the old list whole. Some lists hold
    // passwords, so a new file is kept to its owner.
    if (platform::win::WriteFileAtomically(path, EncodeList(header, m_items, conversion), true) != FileError::None)
        return 0;
    RefreshMirror(*this, name);
    return 1;
}

int CConfigList::ConvertOldListFile(const std::string& path)
{
    m_items.clear();
    std::string bytes;
    if (platform::win::ReadWholeFile(path, bytes) != FileError::None || bytes.size() < 4)
        return 0;
    if (le::GetU32(bytes, 0) == kConfigListMagic)
        return 1;
    if (bytes.size() < kOldConfigListHeaderSize)
        return 0;
    const std::uint32_t count = le::GetU32(bytes, 0);
    INT1 = static_cast<std::int32_t>(le::GetU32(bytes, 4));
    INT2 = static_cast<std::int32_t>(le::GetU32(bytes, 8));
    if (!ReadItemLines(bytes, kOldConfigListHeaderSize, count, 0, m_items))
        return 0;
    INT3 = INT4 = INT5 = 0;
    SetSaveTime(Now());
    const ConfigListHeader header{count, INT1, INT2, m_save_time, m_stamp, 0, 0, 0};
    return platform::win::WriteFileAtomically(path, EncodeList(header, m_items, 0), true) == FileError::None ? 1 : 0;
}

int CConfigList::LoadTextList(std::string_view name, int conversion, char separator)
{
    m_items.clear();
    platform::win::TextReader in;
    if (in.Open(name) != FileError::None)
        return 0;
    std::string line;
    while (in.ReadLine(line)) {
        if (line.empty() || line[0] == ';')
            continue;
        for (char& c : line) {
            if (c == separator)
                c = '\t';
        }
        ConvertByFlag(line, conversion);
        m_items.push_back(line);
    }
    return 1;
}

int CConfigList::LoadTextLines(std::string_view name, int conversion)
{
    return LoadTextList(name, conversion, '\t');  // TAB for TAB: the lines stay as they are
}

void CConfigList::SaveTextList(std::string_view name, int conversion, char separator) const
{
    std::vector<std::string> lines;
    lines.reserve(m_items.size());
    for (std::string line : m_items) {
        for (char& c : line) {
            if (c == '\t')
                c = separator;
        }
        ConvertByFlag(line, conversion);
        lines.push_back(std::move(line));
    }
    (void)platform::win::WriteTextLines(name, lines, platform::win::LineEnd::Lf);
}

int CConfigList::ReadLines(std::string_view name)
{
    std::vector<std::string> lines;
    if (platform::win::ReadTextLines(name, lines) != FileError::None)
        return 0;
    m_items = std::move(lines);
    return 1;
}

int CConfigList::WriteLines(std::string_view name) const
{
    return platform::win::WriteTextLines(name, m_items, platform::win::LineEnd::Lf) == FileError::None ? 1 : 0;
}

}  // namespace core

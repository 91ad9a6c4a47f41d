#include "platform/win/profile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/profile_document.h"

namespace platform::win {

namespace {

// What tells that a file changed since it was parsed: a rename gives a new inode, an edit in place a new size
// or time stamp.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

struct CachedFile
{
    FileStamp stamp;
    ProfileDocument document;
};

std::mutex g_lock;
std::map<std::string, CachedFile> g_cache;
std::set<std::string> g_owner_only;

std::string CacheKey(std::string_view file)
{
    const std::string system_path = SystemPath(file);
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(system_path, ec);
    return ec ? system_path : absolute.lexically_normal().string();
}

bool Stamp(const std::string& system_path, FileStamp& out)
{
    struct stat st;
    if (::stat(system_path.c_str(), &st) != 0)
        return false;
    out.device = st.st_dev;
    out.inode = st.st_ino;
    out.size = st.st_size;
    out.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.changed_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

// What became of reading a file's parsed copy.
enum class ReadState {
    Absent,      // no such file: readers get their defaults, a write starts a new file
    Read,        // the copy is current
    Unreadable,  // it exists but could not be read (held without sharing, no descriptors left, I/O error)
};

// The current parsed copy of the file (caller holds g_lock); doc is null unless the state is Read.
// key is the cache key of the file, the absolute system name; file the path text as the caller gave it.
ReadState Current(const std::string& key, std::string_view file, const ProfileDocument*& doc)
{
    doc = nullptr;
    FileStamp stamp;
    if (!Stamp(key, stamp)) {
        const int error = errno;
        g_cache.erase(key);
        return error == ENOENT || error == ENOTDIR ? ReadState::Absent : ReadState::Unreadable;
    }
    auto it = g_cache.find(key);
    if (it != g_cache.end() && it->second.stamp == stamp) {
        doc = &it->second.document;
        return ReadState::Read;
    }
    std::string bytes;
    if (const FileError e = ReadWholeFile(file, bytes); e != FileError::None) {
        g_cache.erase(key);
        // Gone between the look and the read: as if it had never been there.
        return e == FileError::NotFound || e == FileError::PathNotFound ? ReadState::Absent : ReadState::Unreadable;
    }
    // The stamp taken before reading: a change while reading makes the next call read again.
    CachedFile& entry = g_cache[key];
    entry.stamp = stamp;
    entry.document = ProfileDocument::Parse(bytes);
    doc = &entry.document;
    return ReadState::Read;
}

// The parsed copy for a read; null when the file is missing or cannot be read, so the caller's default holds.
const ProfileDocument* CurrentForRead(std::string_view file)
{
    const ProfileDocument* doc = nullptr;
    (void)Current(CacheKey(file), file, doc);
    return doc;
}

// Applies a change to the file's current content and writes it back (caller holds g_lock). Only a missing file
// starts from nothing: one that exists but cannot be read is left alone, since writing would lose all it holds.
template <class Change> bool Rewrite(std::string_view file, Change&& change)
{
    const std::string key = CacheKey(file);
    const ProfileDocument* current = nullptr;
    const ReadState state = Current(key, file, current);
    if (state == ReadState::Unreadable)
        return false;
    ProfileDocument doc = current ? *current : ProfileDocument();
    if (!change(doc))
        return true;  // nothing to change
    const bool owner_only = g_owner_only.count(key) != 0;
    if (WriteFileAtomically(file, doc.Serialize(), owner_only) != FileError::None) {
        g_cache.erase(key);
        return false;
    }
    CachedFile& entry = g_cache[key];
    entry.document = std::move(doc);
    if (!Stamp(key, entry.stamp))
        g_cache.erase(key);
    return true;
}

std::string_view StripQuotes(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string CutTo(std::string_view text, std::size_t buffer_size)
{
    if (buffer_size == 0)
        return {};
    return std::string(text.substr(0, buffer_size - 1));
}

// The entries of a block, up to its empty entry.
std::vector<std::string> BlockEntries(std::string_view block)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < block.size()) {
        const auto nul = block.find('\0', pos);
        const std::string_view entry =
            block.substr(pos, nul == std::string_view::npos ? std::string_view::npos : nul - pos);
        if (entry.empty())
            break;
        out.emplace_back(entry);
        if (nul == std::string_view::npos)
            break;
        pos = nul + 1;
    }
    return out;
}

}  // namespace

std::string GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view default_value, std::size_t buffer_size)
{
    std::lock_guard lock(g_lock);
    const ProfileDocument* doc = CurrentForRead(file);
    const std::string* value = doc ? doc->Find(section, key) : nullptr;
    return CutTo(value ? StripQuotes(*value) : default_value, buffer_size);
}

int GetProfileInt(std::string_view file, std::string_view section, std::string_view key, int default_value)
{
    std::string text;
    {
        std::lock_guard lock(g_lock);
        const ProfileDocument* doc = CurrentForRead(file);
        const std::string* value = doc ? doc->Find(section, key) : nullptr;
        if (!value)
            return default_value;
        text = std::string(StripQuotes(*value));
    }
    if (text.empty())
        return default_value;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        ++i;
    }
    // Accumulated modulo 2^32 as the system's reader does, so "4294967295" reads as -1.
    std::uint32_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative)
        n = 0u - n;
    return static_cast<int>(n);
}

std::string GetProfileSection(std::string_view file, std::string_view section, std::size_t buffer_size)
{
    std::vector<std::string> lines;
    {
        std::lock_guard lock(g_lock);
        if (const ProfileDocument* doc = CurrentForRead(file))
            lines = doc->SectionLines(section);
    }
    std::string block;
    for (const auto& l : lines) {
        block += l;
        block += '\0';
    }
    block += '\0';
    if (buffer_size < 2)
        return std::string(1, '\0');
    if (block.size() > buffer_size) {
        block.resize(buffer_size - 2);
        block += std::string(2, '\0');
    }
    return block;
}

bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key, std::string_view value)
{
    std::lock_guard lock(g_lock);
    return Rewrite(file, [&](ProfileDocument& doc) {
        const std::string* old = doc.Find(section, key);
        if (old && *old == value)
            return false;
        doc.Set(section, key, value);
        return true;
    });
}

bool WriteProfileEntries(std::string_view file, std::span<const ProfileEntry> entries)
{
    std::lock_guard lock(g_lock);
    return Rewrite(file, [&](ProfileDocument& doc) {
        bool changed = false;
        for (const ProfileEntry& e : entries) {
            const std::string* old = doc.Find(e.section, e.key);
            if (old && *old == e.value)
                continue;
            doc.Set(e.section, e.key, e.value);
            changed = true;
        }
        return changed;
    });
}

bool DeleteProfileKey(std::string_view file, std::string_view section, std::string_view key)
{
    std::lock_guard lock(g_lock);
    return Rewrite(file, [&](ProfileDocument& doc) { return doc.DeleteKey(section, key); });
}

bool DeleteProfileSection(std::string_view file, std::string_view section)
{
    std::lock_guard lock(g_lock);
    return Rewrite(file, [&](ProfileDocument& doc) { return doc.DeleteSection(section); });
}

bool WriteProfileSection(std::string_view file, std::string_view section, std::string_view block)
{
    const std::vector<std::string> entries = BlockEntries(block);
    std::lock_guard lock(g_lock);
    return Rewrite(file, [&](ProfileDocument& doc) {
        if (entries.empty())
            return doc.DeleteSection(section);
        doc.ReplaceSection(section, entries);
        return true;
    });
}

void SetProfileOwnerOnly(std::string_view file)
{
    std::lock_guard lock(g_lock);
    g_owner_only.insert(CacheKey(file));
}

}  // namespace platform::win

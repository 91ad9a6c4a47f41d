#include "platform/win/folder_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/win/code_page.h"
#include "platform/win/folder_watch.h"

namespace platform::win {

namespace {

// Folders kept at once; the one looked into least recently makes room.
constexpr std::size_t kMaxFolders = 64;
// A folder that cannot be watched and changed less than this before it was read may change again within the
// same time stamp; 2 s covers the coarsest file systems (FAT keeps even seconds).
constexpr std::int64_t kRacyWindowNs = 2'000'000'000;

struct FolderId
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderId&) const = default;
};

struct FolderIdHash
{
    std::size_t operator()(const FolderId& id) const
    {
        return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(id.inode) * 0x9E3779B97F4A7C15ull ^
                                          static_cast<std::uint64_t>(id.device));
    }
};

// What tells that a folder changed: its entries' change moves both times.
struct FolderStamp
{
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    bool operator==(const FolderStamp&) const = default;
};

std::int64_t Ns(const timespec& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FolderStamp StampOf(const struct stat& st)
{
    return {Ns(st.st_mtim), Ns(st.st_ctim)};
}

struct FolderNames
{
    FolderStamp stamp;
    CodePage page = CodePage::Cp1252;  // the page the names were folded in
    int watch = -1;
    bool noticed = false;  // notices came since the stamp was taken
    bool racy = false;     // unwatched, and read while its stamp was recent
    std::uint64_t last_use = 0;
    // Folded ANSI name -> the system names that fold to it (nearly always one).
    std::unordered_map<std::string, std::vector<std::string>> by_fold;
};

// The ANSI name of a system name folded to upper case; none when the page cannot spell the name (a character
// it lacks, or bytes that are no UTF-8), since no ANSI text can name such an entry.
std::optional<std::string> Fold(std::string_view system_name, CodePage page)
{
    bool ascii = true;
    for (char c : system_name)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return UpperCase(system_name, page);
    const std::string ansi = FromUtf8(system_name, page);
    if (ToUtf8(ansi, page) != system_name)
        return std::nullopt;
    return UpperCase(ansi, page);
}

void AddName(FolderNames& f, std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return;
    auto folded = Fold(name, f.page);
    if (!folded)
        return;
    auto& names = f.by_fold[*folded];
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.emplace_back(name);
}

void RemoveName(FolderNames& f, std::string_view name)
{
    auto folded = Fold(name, f.page);
    if (!folded)
        return;
    const auto it = f.by_fold.find(*folded);
    if (it == f.by_fold.end())
        return;
    auto& names = it->second;
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    if (names.empty())
        f.by_fold.erase(it);
}

class FolderIndexes
{
public:
    FoldedLookup Find(const std::string& system_folder, std::string_view wanted_ansi, std::vector<std::string>& out)
    {
        const char* folder = system_folder.empty() ? "." : system_folder.c_str();
        const CodePage page = CurrentCodePages().ansi;
        const std::string wanted = UpperCase(wanted_ansi, page);

        std::lock_guard lock(m_lock);
        Drain();
        struct stat st;
        if (::stat(folder, &st) != 0 || !S_ISDIR(st.st_mode))
            return FoldedLookup::NoFolder;
        const FolderId id{st.st_dev, st.st_ino};
        auto it = m_folders.find(id);
        if (it == m_folders.end() || !IsCurrent(it->second, StampOf(st), page)) {
            it = Read(folder, page);
            if (it == m_folders.end())
                return FoldedLookup::NoFolder;
        }
        FolderNames& f = it->second;
        f.last_use = ++m_uses;
        const auto found = f.by_fold.find(wanted);
        if (found == f.by_fold.end() || found->second.empty())
            return FoldedLookup::NoMatch;
        out = found->second;
        std::sort(out.begin(), out.end());
        return FoldedLookup::Found;
    }

    std::size_t Reads()
    {
        std::lock_guard lock(m_lock);
        return m_reads;
    }

    void SetNotices(bool enabled)
    {
        std::lock_guard lock(m_lock);
        DropAll();
        m_notices = enabled;
    }

private:
    bool IsCurrent(FolderNames& f, const FolderStamp& now, CodePage page)
    {
        if (f.page != page)
            return false;
        if (f.watch >= 0 && f.noticed) {
            // Every change since the stamp was taken came as a notice and is in the index; a change between the
            // last notice and this stamp is still waiting as a notice and comes in at the next look.
            f.stamp = now;
            f.noticed = false;
            return true;
        }
        return !f.racy && f.stamp == now;
    }

    // Reads the folder whole into a new index (replacing the old one of the same folder); end() when it
    // cannot be read. Notices lost while it was read (an overflow drops every index) make it read again.
    std::unordered_map<FolderId, FolderNames, FolderIdHash>::iterator Read(const char* folder, CodePage page)
    {
        constexpr int kAttempts = 3;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            bool gone = false;
            const FolderId id = ReadOnce(folder, page, gone);
            if (gone)
                return m_folders.end();
            const auto it = m_folders.find(id);
            if (it != m_folders.end())
                return it;
        }
        return m_folders.end();
    }

    // One reading; gone when the folder cannot be opened or read. The index may be dropped again by the notices
    // drained at the end, which the caller sees.
    FolderId ReadOnce(const char* folder, CodePage page, bool& gone)
    {
        gone = true;
        const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return {};
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            return {};
        }
        const FolderId id{st.st_dev, st.st_ino};
        auto it = m_folders.find(id);
        int watch = it != m_folders.end() ? it->second.watch : -1;
        if (it != m_folders.end())
            m_folders.erase(it);
        else
            MakeRoom();
        // The watch comes first: whatever changes while the folder is read arrives as a notice afterwards.
        if (watch < 0 && m_notices) {
            if (!m_watcher)
                m_watcher = std::make_unique<FolderWatcher>();
            watch = m_watcher->Watch(fd);
            if (watch >= 0)
                m_by_watch[watch] = id;
        }
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            if (watch >= 0)
                Unwatch(watch);
            return {};
        }
        ++m_reads;
        FolderNames f;
        f.page = page;
        f.watch = watch;
        f.stamp = StampOf(st);
        while (const dirent* e = ::readdir(dir))
            AddName(f, e->d_name);
        ::closedir(dir);
        if (watch < 0) {
            // Without notices, only a stamp already in the past when the reading ended tells every later change.
            timespec now{};
            ::clock_gettime(CLOCK_REALTIME, &now);
            struct stat after;
            const bool same = ::stat(folder, &after) == 0 && StampOf(after) == f.stamp;
            f.racy = !same || std::max(f.stamp.modified_ns, f.stamp.changed_ns) + kRacyWindowNs > Ns(now);
        }
        m_folders.emplace(id, std::move(f));
        gone = false;
        // Changes made while the folder was read come in on top of what was read: for each name the last notice
        // tells whether it is there, whatever the reading saw of it.
        if (watch >= 0)
            Drain();
        return id;
    }

    void Drain()
    {
        if (!m_watcher)
            return;
        m_watcher->Drain([this](int watch, FolderNotice notice, std::string_view name) {
            if (notice == FolderNotice::Overflow) {
                DropAll();
                return;
            }
            const auto w = m_by_watch.find(watch);
            if (w == m_by_watch.end())
                return;
            const auto it = m_folders.find(w->second);
            if (it == m_folders.end())
                return;
            switch (notice) {
            case FolderNotice::Added: AddName(it->second, name); break;
            case FolderNotice::Removed: RemoveName(it->second, name); break;
            case FolderNotice::FolderGone:
                m_by_watch.erase(w);
                m_folders.erase(it);
                return;
            case FolderNotice::Overflow: break;
            }
            it->second.noticed = true;
        });
    }

    void MakeRoom()
    {
        if (m_folders.size() < kMaxFolders)
            return;
        auto oldest = m_folders.begin();
        for (auto it = m_folders.begin(); it != m_folders.end(); ++it)
            if (it->second.last_use < oldest->second.last_use)
                oldest = it;
        if (oldest->second.watch >= 0)
            Unwatch(oldest->second.watch);
        m_folders.erase(oldest);
    }

    void Unwatch(int watch)
    {
        m_by_watch.erase(watch);
        if (m_watcher)
            m_watcher->Unwatch(watch);
    }

    void DropAll()
    {
        for (const auto& [watch, id] : m_by_watch)
            if (m_watcher)
                m_watcher->Unwatch(watch);
        m_by_watch.clear();
        m_folders.clear();
    }

    std::mutex m_lock;
    std::unique_ptr<FolderWatcher> m_watcher;  // made at the first look, so a program that never needs it has none
    std::unordered_map<FolderId, FolderNames, FolderIdHash> m_folders;
    std::unordered_map<int, FolderId> m_by_watch;
    std::uint64_t m_uses = 0;
    std::size_t m_reads = 0;
    bool m_notices = true;
};

FolderIndexes& Indexes()
{
    static FolderIndexes indexes;
    return indexes;
}

}  // namespace

FoldedLookup FindFoldedEntry(const std::string& system_folder, std::string_view wanted_ansi, std::string& found)
{
    std::vector<std::string> names;
    const FoldedLookup result = Indexes().Find(system_folder, wanted_ansi, names);
    if (result == FoldedLookup::Found)
        found = std::move(names.front());
    return result;
}

FoldedLookup FindFoldedEntries(const std::string& system_folder, std::string_view wanted_ansi,
                               std::vector<std::string>& found)
{
    found.clear();
    return Indexes().Find(system_folder, wanted_ansi, found);
}

std::size_t FolderIndexReads()
{
    return Indexes().Reads();
}

void SetFolderNoticesForTests(bool enabled)
{
    Indexes().SetNotices(enabled);
}

}  // namespace platform::win

#include "mailproc/nodelist/nodelist_directory.h"

#include <span>

#include "core/logs/nodelist_lock.h"
#include "platform/win/file_system.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

std::mutex g_table_lock;
std::shared_ptr<const NodelistDirectory> g_table;

}  // namespace

std::string EncodeNodelistDirectory(const NodelistDirectory& table)
{
    std::string bytes;
    bytes.reserve(table.size() * kDirEntrySize);
    for (const NodelistDirEntry& entry : table) {
        const DirEntryBytes record = EncodeDirEntry(entry);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return bytes;
}

NodelistDirectory DecodeNodelistDirectory(std::string_view bytes)
{
    NodelistDirectory table;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t at = 0; at + kDirEntrySize <= bytes.size() && table.size() < kMaxDirEntries; at += kDirEntrySize)
        table.push_back(DecodeDirEntry(std::span<const std::uint8_t, kDirEntrySize>(data + at, kDirEntrySize)));
    return table;
}

int LoadNodelistDirectory()
{
    // Under the index lock, so that a compile does not replace the table and delete its old lists meanwhile.
    const NodelistIndexGuard lock(NodelistIndexLock());
    std::shared_ptr<const NodelistDirectory> table = CurrentNodelistDirectory();
    if (!table) {
        std::string bytes;
        if (pw::ReadWholeFile(NodelistFilePath(kNodelistDirFile), bytes, kMaxDirEntries * kDirEntrySize) !=
            pw::FileError::None)
            return 0;
        auto loaded = std::make_shared<const NodelistDirectory>(DecodeNodelistDirectory(bytes));
        {
            const std::lock_guard table_lock(g_table_lock);
            if (!g_table)
                g_table = loaded;
            table = g_table;
        }
    }
    for (std::size_t i = 1; i < table->size(); ++i)
        if (!pw::IsFile((*table)[i].path))
            return 0;
    return 1;
}

std::shared_ptr<const NodelistDirectory> CurrentNodelistDirectory()
{
    const std::lock_guard lock(g_table_lock);
    return g_table;
}

void InstallNodelistDirectory(std::shared_ptr<const NodelistDirectory> table)
{
    const std::lock_guard lock(g_table_lock);
    g_table = std::move(table);
}

std::recursive_mutex& NodelistIndexLock()
{
    return core::NodelistLock();
}

void LockNodelistIndex()
{
    NodelistIndexLock().lock();
}

void UnlockNodelistIndex()
{
    NodelistIndexLock().unlock();
}

}  // namespace mailproc

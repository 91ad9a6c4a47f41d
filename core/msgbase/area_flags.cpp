// Flags and counts of an area: the scan flag, the advisory lock and the stored mail counts.

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/msgbase/area_database.h"
#include "core/msgbase/area_db_state.h"
#include "core/msgbase/mail_header.h"

namespace core {
namespace {

using areadb::Db;
using areadb::State;

bool ValidIndex(const State& s, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < s.areas.size();
}

AreaRecord& At(State& s, int index)
{
    return s.areas[static_cast<std::size_t>(index)];
}

// Counts the headers of an area and those with the read flag.
AreaDbResult CountMails(areadb::AreaRef& ref, int& total, int& read)
{
    total = read = 0;
    std::lock_guard lock(ref.files->lock);
    if (const AreaDbResult r = areadb::OpenFiles(*ref.files, ref.folder, ref.base_name); r != AREADB_OK)
        return r;
    const std::int64_t size = ref.files->hdr_size;
    if (size < 0)
        return AREADB_HEADER_READ_FAILED;
    const std::int64_t count = size / static_cast<std::int64_t>(MailHeader::kSize);
    // Only the status words are needed; they are read in blocks of whole headers.
    constexpr std::int64_t kBlockHeaders = 1024;
    std::vector<std::uint8_t> block(static_cast<std::size_t>(kBlockHeaders) * MailHeader::kSize);
    for (std::int64_t first = 0; first < count; first += kBlockHeaders) {
        const std::int64_t n = std::min(kBlockHeaders, count - first);
        const std::int64_t bytes = n * static_cast<std::int64_t>(MailHeader::kSize);
        if (areadb::ReadAt(ref.files->hdr, first * static_cast<std::int64_t>(MailHeader::kSize),
                           std::span<std::uint8_t>(block.data(), static_cast<std::size_t>(bytes))) != bytes)
            return AREADB_HEADER_READ_FAILED;
        for (std::int64_t i = 0; i < n; ++i)
            if (le::GetU32(block, static_cast<std::size_t>(i) * MailHeader::kSize + MailHeader::kStatus) & kMailRead)
                ++read;
    }
    total = static_cast<int>(count);
    return AREADB_OK;
}

}  // namespace

AreaDbResult DbSetAreaScanFlag(int index, int mode)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (!ValidIndex(s, index))
        return AREADB_BAD_INDEX;
    AreaRecord& a = At(s, index);
    if (a.tag.Get() == kBbsAreaTag)
        return AREADB_OK;
    const std::uint32_t flags = mode == 1 ? (a.flags | kAreaToScan) : (a.flags & ~std::uint32_t{kAreaToScan});
    if (flags == a.flags)
        return AREADB_OK;
    a.flags = flags;
    return DbSaveAreas();
}

int DbGetAreaScanFlag(int index)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (!ValidIndex(s, index))
        return 0;
    return (At(s, index).flags & kAreaToScan) ? 1 : 0;
}

AreaDbResult DbLockArea(int index, int operation)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (!ValidIndex(s, index))
        return AREADB_BAD_INDEX;
    AreaRecord& a = At(s, index);
    if (operation == kLockAreaOperation) {
        if (a.flags & kAreaLocked)
            return AREADB_LOCKED;
        a.flags |= kAreaLocked;
    } else if (operation == kUnlockAreaOperation) {
        a.flags &= ~std::uint32_t{kAreaLocked};
    }
    return AREADB_OK;
}

AreaDbResult DbCountMails(int index, int& total, int& read)
{
    total = read = 0;
    areadb::AreaRef ref;
    if (const AreaDbResult r = areadb::Ref(index, ref); r != AREADB_OK)
        return r;
    return CountMails(ref, total, read);
}

// The counts go to the record of the area that was counted, wherever the list holds it by then.
AreaDbResult DbUpdateReadInfo(int index)
{
    int total = 0, read = 0;
    areadb::AreaRef ref;
    if (const AreaDbResult r = areadb::Ref(index, ref); r != AREADB_OK)
        return r;
    if (const AreaDbResult r = CountMails(ref, total, read); r != AREADB_OK)
        return r;
    if (const AreaDbResult r = areadb::StoreMailCounts(ref.base_name, total, read); r != AREADB_OK)
        return r;
    return DbSaveAreas();
}

AreaDbResult DbUpdateAllReadInfo()
{
    for (const std::string& name : areadb::AreaBaseNames()) {
        int total = 0, read = 0;
        areadb::AreaRef ref;
        if (areadb::RefByBaseName(name, ref) != AREADB_OK || CountMails(ref, total, read) != AREADB_OK)
            continue;
        (void)areadb::StoreMailCounts(name, total, read);
    }
    return DbSaveAreas();
}

AreaDbResult DbAddReadCount(int index, int delta)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (!ValidIndex(s, index))
        return AREADB_BAD_INDEX;
    At(s, index).read_mails += delta;
    return AREADB_OK;
}

AreaDbResult DbSetAllRead(int index)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (!ValidIndex(s, index))
        return AREADB_BAD_INDEX;
    At(s, index).read_mails = At(s, index).total_mails;
    return AREADB_OK;
}

AreaDbResult DbSetAreaLocal(int index)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (!ValidIndex(s, index))
        return AREADB_BAD_INDEX;
    At(s, index).carbon_copy = 1;
    return AREADB_OK;
}

}  // namespace core

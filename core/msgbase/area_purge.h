#pragma once
// Purging an area: its kept mails are copied into new header and text files, which then replace the old ones.
// The purge holds the area's mail lock from the first read to the reopened files, so every writer of the area
// (tosser, editor, answered calls, events) waits and then appends to the new files; one purge runs at a time.
// The caller serialises it with the other message-base jobs through the job mutex as before.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/msgbase/area_db_result.h"

namespace core {

// What purges added up since the purge job last reset them.
struct PurgeTotals
{
    std::atomic<std::int64_t> mails_examined{0};
    std::atomic<std::int64_t> bytes_before{0};  // both files of each purged area before its purge
    std::atomic<std::int64_t> mails_dropped{0};
    std::atomic<std::int64_t> bytes_dropped{0};  // text length + 238 per dropped mail

    void Reset();
};
PurgeTotals& DbPurgeTotals();

// Areas that were locked when the purge job reached them, purged at shut-down: 100 slots, the first -1 ends
// the list.
class PendingPurgeList
{
public:
    static constexpr int kSlots = 100;

    PendingPurgeList() { m_slots.fill(-1); }
    // Enters the area into the first free slot unless it is there already; false when all slots are taken.
    bool Add(int index);
    void Clear();
    bool Empty() const;
    std::array<std::int32_t, kSlots> Slots() const;

private:
    mutable std::mutex m_lock;
    std::array<std::int32_t, kSlots> m_slots;
};
PendingPurgeList& PendingPurges();

AreaDbResult DbPurgeArea(int index);
// Purges every pending area up to the end mark and stores its counts, then saves the list: 1, or 0 when all
// 100 slots were taken (no end mark).
int DbPurgePendingAreas();

}  // namespace core

#pragma once
// The journal of the mail batch commits (mail_batch.h): two slot files "batch1.jnl" and "batch2.jnl" in the
// message-base folder, written in turn and synced, so that a write that a crash cuts short leaves the other
// slot whole; the whole slot with the higher sequence number holds the state.
//   committed: the owner's record of the last commit (what the tosser has stored);
//   pending:   a commit under way: the sizes of its area files before and after it, the tags of the new areas
//              it announces, and the owner's records before and after it.
// A pending state found at load means a commit that did not finish: its area files are cut back to their sizes
// before it and the owner's record is the one before it (mail_batch.cpp).
//
// Slot file layout (little-endian):
//    0  4  magic "VKBJ"
//    4  4  u32 version, 1
//    8  8  u64 sequence number
//   16  4  u32 body length
//   20  4  u32 CRC-32 of the body
//   24  -  body: u8 state (1 committed, 2 pending); u32 n and n bytes of the owner's record (before, when
//          pending); u32 n and n bytes of the owner's record after; u32 areas, each: 8 bytes of base name and the
//          u64 sizes hdr before, mes before, hdr after, mes after; u32 tags, each: u16 length and its bytes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/win/file.h"

namespace core::areadb {

inline constexpr const char* kJournalSlotNames[2] = {"batch1.jnl", "batch2.jnl"};

struct JournalArea
{
    std::string base_name;
    std::int64_t hdr_before = 0, mes_before = 0;
    std::int64_t hdr_after = 0, mes_after = 0;
};

struct JournalState
{
    bool pending = false;
    std::vector<std::uint8_t> owner;       // committed: the record; pending: the record before the commit
    std::vector<std::uint8_t> next_owner;  // pending: the record the commit brings
    std::vector<JournalArea> areas;        // pending only
    std::vector<std::string> tags;         // pending only: new areas whose notices the commit writes
};

std::vector<std::uint8_t> EncodeJournalBody(const JournalState& state);
// false for a body that does not hold a whole state.
[[nodiscard]] bool DecodeJournalBody(std::span<const std::uint8_t> body, JournalState& out);

// The area files of a pending commit (eight-digit base names only) cut back to their sizes before it; a file
// that is gone holds nothing of the commit. false when a file that holds more could not be cut.
[[nodiscard]] bool CutBackInterruptedCommit(const std::string& folder, const JournalState& state);

// For a writer other than the station (the base tool) before it changes the base of the folder: a commit that a
// crash cut short has its area files cut back as the station's next load would, and stays pending in the journal
// without its areas, so that the station's next load cuts nothing more and only writes the notices it owes.
// false when a file could not be cut or the journal not written: the base must not be written then.
[[nodiscard]] bool SettleInterruptedCommitFiles(const std::string& folder);

class BatchJournal
{
public:
    // Reads the newest whole slot of the folder; without one the state is committed with an empty record.
    void Load(const std::string& folder);
    const JournalState& Current() const { return m_current; }
    // Writes the state into the older slot and syncs it; a slot file is made by its first write and its folder
    // entry synced then. A failure before the slot was synced leaves the state what it was.
    [[nodiscard]] platform::win::FileError Write(const JournalState& state);
    void Close();

private:
    std::string m_folder;
    platform::win::File m_slots[2];
    std::uint64_t m_sequence = 0;
    int m_newest = 1;  // the next write goes to the other slot
    JournalState m_current;
};

}  // namespace core::areadb

#pragma once
// Mails appended to the message base together, as the tosser stores its packets. The batch holds them in memory;
// Commit writes each area's new text records with one write and its new headers with one write, syncs only the
// files it wrote, and keeps the owner's record of what the batch holds (the tosser's packets) in the batch
// journal with them. A commit is all or nothing, also across a crash: one that fails is undone at once, one that
// a crash cut short is undone at the next load (DbLoadAreas), and the owner's record changes only with a whole
// commit. Areas the batch asks for are added to the list in memory; the commit saves the list before any mail of
// theirs is written, and their notices in NETMAIL go with the commit.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/msgbase/area_db_result.h"
#include "core/msgbase/mail_header.h"
#include "platform/win/file_error.h"

namespace core {

// What a writer collects before it commits: fewer commits cost fewer syncs, and this much memory is no burden.
inline constexpr std::size_t kMailBatchCommitBytes = 32u << 20;

class MailBatch
{
public:
    MailBatch() = default;
    // Moved, never copied: what the batch keeps of each index points into its own areas.
    MailBatch(MailBatch&&) = default;
    MailBatch& operator=(MailBatch&&) = default;
    MailBatch(const MailBatch&) = delete;
    MailBatch& operator=(const MailBatch&) = delete;

    // The area with the tag, created when missing as DbGetAreaHandle creates it (the list is saved at the commit).
    AreaDbResult AreaHandle(std::string_view tag, int& out_index, const char* uplink);
    // A mail for the area, stored at the commit as DbAddMail stores it; AREADB_BAD_HEADER_SIZE (nothing added)
    // for a wrong size field. Text offset, text length and index are set when it is written.
    AreaDbResult Add(int index, MailHeader header, std::string_view text);
    // Bytes of text records and headers the batch holds.
    std::size_t PendingBytes() const { return m_bytes; }
    bool Empty() const { return m_bytes == 0; }

    struct Failure
    {
        std::string path;  // the file that could not be written or synced
        platform::win::FileError error = platform::win::FileError::None;
    };
    // Writes the batch and keeps the owner's record with it; the batch is empty afterwards either way. On a
    // failure the message base and the record are as before the commit, and failure (when given) names the file.
    AreaDbResult Commit(std::span<const std::uint8_t> owner_record, Failure* failure = nullptr);
    void Discard();

private:
    struct Area
    {
        // Text records in chunks, so that the batch grows without moving what it holds; a record never spans
        // two chunks, and chunks are kept for the next batch. Text offsets count from the start of the batch.
        std::vector<std::vector<std::uint8_t>> chunks;
        std::size_t used_chunks = 0;
        std::size_t mes_bytes = 0;
        std::vector<std::uint8_t> hdr;  // headers; their indexes count from the first header of the batch
    };
    // By base name, as the list may be sorted before the commit; emptied areas keep their buffers for the next.
    std::map<std::string, Area> m_areas;
    // The area of each list index as last seen, taken again when the index names another base name now.
    struct Seen
    {
        std::string base_name;
        Area* area = nullptr;
    };
    std::vector<Seen> m_by_index;
    std::size_t m_bytes = 0;
};

// The owner's record of the last whole commit; empty when there is none.
std::vector<std::uint8_t> DbBatchOwnerRecord();

}  // namespace core

#include "core/msgbase/mail_batch.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>

#include "core/msgbase/area_database.h"
#include "core/msgbase/area_db_state.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/mail_records.h"
#include "core/msgbase/netmail_writer.h"
#include "core/msgbase/user_area_order.h"
#include "core/util/path_helpers.h"
#include "platform/win/folder_tree.h"

namespace core {

namespace {

namespace pw = platform::win;
using areadb::AreaFiles;
using areadb::Db;
using areadb::JournalArea;
using areadb::JournalState;
using areadb::State;

constexpr std::size_t kHeaderSize = MailHeader::kSize;
constexpr std::size_t kNetmailArea = 0;

// The first chunk of an area's text records; each next one is twice as large, up to kMaxChunkBytes, so that an
// area of a few mails holds little memory and a busy one few chunks. A larger record has a chunk of its own.
constexpr std::size_t kFirstChunkBytes = 64u << 10;
constexpr std::size_t kMaxChunkBytes = 1u << 20;

// One area of a commit: its files, held under its mail lock, and its sizes before and after.
struct CommitArea
{
    AreaFiles* files = nullptr;
    std::vector<std::span<const std::uint8_t>> mes;  // the used chunks
    std::vector<std::vector<std::uint8_t>>* chunks = nullptr;
    std::vector<std::uint8_t>* hdr = nullptr;
    JournalArea sizes;
    bool written = false;  // something of it may be on disk
};

// Sets the text offsets and indexes of the batch's records, which count from the start of the batch, to where
// they land: behind the area's texts and headers. In the header file and in the copy of each text record.
void PlaceRecords(std::vector<std::uint8_t>& hdr, std::vector<std::vector<std::uint8_t>>& chunks,
                  std::int64_t mes_before, std::int64_t first_index)
{
    const std::span<std::uint8_t> headers(hdr);
    std::size_t chunk = 0, chunk_start = 0;
    for (std::size_t at = 0; at < hdr.size(); at += kHeaderSize) {
        const std::uint32_t relative = le::GetU32(headers, at + MailHeader::kTextOffset);
        const auto offset = static_cast<std::int32_t>(mes_before + relative);
        const auto index = static_cast<std::int32_t>(first_index + static_cast<std::int64_t>(at / kHeaderSize));
        le::PutI32(headers, at + MailHeader::kTextOffset, offset);
        le::PutI32(headers, at + MailHeader::kIndex, index);
        // The records lie in order, each inside one chunk.
        while (relative >= chunk_start + chunks[chunk].size())
            chunk_start += chunks[chunk++].size();
        const std::span<std::uint8_t> texts(chunks[chunk]);
        const std::size_t copy = relative - chunk_start + MailTextPrefix::kHeaderOffset;
        le::PutI32(texts, copy + MailHeader::kTextOffset, offset);
        le::PutI32(texts, copy + MailHeader::kIndex, index);
    }
}

// Cuts the files of every area that may hold part of the commit back to their sizes before it.
void CutBack(std::vector<CommitArea>& areas)
{
    for (CommitArea& a : areas) {
        if (!a.written)
            continue;
        AreaFiles& f = *a.files;
        // Headers first: a header never stays without its text.
        if (f.hdr.Truncate(static_cast<std::uint64_t>(a.sizes.hdr_before)) == pw::FileError::None)
            f.hdr_size = a.sizes.hdr_before;
        if (f.mes.Truncate(static_cast<std::uint64_t>(a.sizes.mes_before)) == pw::FileError::None)
            f.mes_size = a.sizes.mes_before;
    }
}

AreaDbResult Fail(MailBatch::Failure* failure, const std::string& path, pw::FileError error, AreaDbResult result)
{
    if (failure) {
        failure->path = path;
        failure->error = error;
    }
    return result;
}

}  // namespace

AreaDbResult MailBatch::AreaHandle(std::string_view tag, int& out_index, const char* uplink)
{
    return areadb::FindOrAddAreaUnsaved(tag, out_index, uplink);
}

AreaDbResult MailBatch::Add(int index, MailHeader header, std::string_view text)
{
    if (header.record_size != static_cast<std::int32_t>(kHeaderSize))
        return AREADB_BAD_HEADER_SIZE;
    std::string base_name, tag;
    if (const AreaDbResult r = areadb::NamesOf(index, base_name, tag); r != AREADB_OK)
        return r;
    const std::size_t record = areadb::TextRecordSize(text);
    if (static_cast<std::size_t>(index) >= m_by_index.size())
        m_by_index.resize(static_cast<std::size_t>(index) + 1);
    Seen& seen = m_by_index[static_cast<std::size_t>(index)];
    if (seen.area == nullptr || seen.base_name != base_name) {
        seen.area = &m_areas[base_name];
        seen.base_name = base_name;
    }
    Area& area = *seen.area;
    if (area.mes_bytes + record > static_cast<std::size_t>(areadb::kMaxTextFileSize))
        return AREADB_TEXT_IO_FAILED;
    areadb::RecomputeCreationTime(header);
    areadb::PrepareForStore(header);
    header.text_offset = static_cast<std::int32_t>(area.mes_bytes);
    header.text_length = static_cast<std::int32_t>(text.size() + 1);
    header.index = static_cast<std::int32_t>(area.hdr.size() / kHeaderSize);
    const std::size_t hdr_before = area.hdr.size(), used_before = area.used_chunks;
    try {
        // The record goes into the last chunk in use when it fits there, else into the next one.
        if (area.used_chunks == 0 ||
            area.chunks[area.used_chunks - 1].size() + record > area.chunks[area.used_chunks - 1].capacity()) {
            const std::size_t size =
                std::max(record, area.used_chunks == 0
                                     ? kFirstChunkBytes
                                     : std::min(kMaxChunkBytes, 2 * area.chunks[area.used_chunks - 1].capacity()));
            if (area.used_chunks == area.chunks.size())
                area.chunks.emplace_back();
            area.chunks[area.used_chunks].clear();
            area.chunks[area.used_chunks].reserve(size);
            ++area.used_chunks;
        }
        std::vector<std::uint8_t>& chunk = area.chunks[area.used_chunks - 1];
        const std::size_t at = chunk.size();
        areadb::AppendTextRecord(chunk, tag, header, text);
        // The header as the text record holds it.
        const auto copy = chunk.begin() + static_cast<std::ptrdiff_t>(at + MailTextPrefix::kHeaderOffset);
        area.hdr.insert(area.hdr.end(), copy, copy + static_cast<std::ptrdiff_t>(kHeaderSize));
    } catch (const std::bad_alloc&) {
        area.used_chunks = used_before;
        area.hdr.resize(hdr_before);
        return AREADB_OUT_OF_MEMORY;
    }
    area.mes_bytes += record;
    m_bytes += record + kHeaderSize;
    return AREADB_OK;
}

void MailBatch::Discard()
{
    for (auto& [base_name, area] : m_areas) {
        for (std::size_t i = 0; i < area.used_chunks; ++i)
            area.chunks[i].clear();
        area.used_chunks = 0;
        area.mes_bytes = 0;
        area.hdr.clear();
    }
    m_bytes = 0;
}

AreaDbResult MailBatch::Commit(std::span<const std::uint8_t> owner_record, Failure* failure)
{
    State& s = Db();
    std::lock_guard batch_lock(s.batch_lock);
    // Whatever happens, the batch is empty afterwards; the owed notices go back when the commit fails.
    struct Emptied
    {
        MailBatch& batch;
        ~Emptied() { batch.Discard(); }
    } emptied{*this};
    std::vector<std::string> tags;
    bool save_list = false;
    std::vector<CommitArea> areas;
    std::string folder;
    const JournalState before = s.journal.Current();
    {
        std::lock_guard lock(s.array_lock);
        if (!s.loaded)
            return AREADB_CANNOT_OPEN_AREAS;
        folder = s.folder;
        save_list = s.list_unsaved;
        tags.swap(s.owed_notices);
    }
    // A commit that stops before it wrote any mail: the notices are owed again, and a journal that says
    // "pending" is set back to the record before.
    auto give_back_notices = [&] {
        if (s.journal.Current().pending)
            (void)s.journal.Write(before);
        std::lock_guard lock(s.array_lock);
        s.owed_notices.insert(s.owed_notices.begin(), tags.begin(), tags.end());
    };
    std::vector<std::string> announced;
    for (const std::string& tag : tags) {
        if (!areadb::NewAreaNoticeWanted(tag))
            continue;
        MailHeader header;
        std::string text;
        BuildNewAreaNotice(tag, header, text);
        if (const AreaDbResult r = Add(static_cast<int>(kNetmailArea), header, text); r != AREADB_OK) {
            give_back_notices();
            return r;
        }
        announced.push_back(tag);
    }
    const std::string journal_path = MakePath(folder, areadb::kJournalSlotNames[0]);

    // The list first: the areas that mails of the batch go to are in it before any mail of theirs is written. The
    // journal names the new areas before the list does, so that a crash after the list is saved has the next load
    // write the notices this commit would have written.
    if (save_list) {
        JournalState intent;
        intent.pending = true;
        intent.owner = before.owner;
        intent.next_owner = before.owner;
        intent.tags = announced;
        if (const pw::FileError e = s.journal.Write(intent); e != pw::FileError::None) {
            give_back_notices();
            return Fail(failure, journal_path, e, AREADB_TEXT_IO_FAILED);
        }
        AreaDbResult saved = AREADB_OK;
        {
            std::lock_guard lock(s.array_lock);
            if (s.list_unsaved)
                saved = areadb::SaveLocked(s);
        }
        if (saved != AREADB_OK) {
            give_back_notices();
            return Fail(failure, MakePath(folder, kAreaListName), pw::FileError::Other, saved);
        }
    }
    AppendToUserAreaOrder(tags);

    if (Empty() && !save_list) {
        if (std::equal(owner_record.begin(), owner_record.end(), before.owner.begin(), before.owner.end()))
            return AREADB_OK;
        JournalState committed;
        committed.owner.assign(owner_record.begin(), owner_record.end());
        const pw::FileError e = s.journal.Write(committed);
        return e == pw::FileError::None ? AREADB_OK : Fail(failure, journal_path, e, AREADB_TEXT_IO_FAILED);
    }

    // The areas by base name, found first (the array lock is never taken under a mail lock), then each taken
    // under its mail lock in name order, so that two commits never wait on each other.
    std::vector<areadb::AreaRef> refs;
    for (const auto& [base_name, pending] : m_areas) {
        if (pending.hdr.empty())
            continue;
        areadb::AreaRef ref;
        if (const AreaDbResult r = areadb::RefByBaseName(base_name, ref); r != AREADB_OK) {
            give_back_notices();
            return Fail(failure, areadb::AreaFilePath(folder, base_name, "hdr"), pw::FileError::NotFound, r);
        }
        refs.push_back(std::move(ref));
    }
    std::vector<std::unique_lock<std::recursive_mutex>> locks;
    auto ref = refs.begin();
    for (auto& [base_name, pending] : m_areas) {
        if (pending.hdr.empty())
            continue;
        locks.emplace_back(ref->files->lock);
        if (const AreaDbResult r = areadb::OpenFiles(*ref->files, folder, base_name); r != AREADB_OK) {
            give_back_notices();
            return Fail(failure, areadb::AreaFilePath(folder, base_name, "hdr"), pw::FileError::Other, r);
        }
        CommitArea a;
        a.files = ref->files;
        for (std::size_t i = 0; i < pending.used_chunks; ++i)
            a.mes.emplace_back(pending.chunks[i]);
        a.chunks = &pending.chunks;
        a.hdr = &pending.hdr;
        a.sizes.base_name = base_name;
        a.sizes.hdr_before = a.files->hdr_size;
        a.sizes.mes_before = a.files->mes_size;
        a.sizes.hdr_after = a.sizes.hdr_before + static_cast<std::int64_t>(pending.hdr.size());
        a.sizes.mes_after = a.sizes.mes_before + static_cast<std::int64_t>(pending.mes_bytes);
        if (a.sizes.mes_after > areadb::kMaxTextFileSize ||
            a.sizes.hdr_after / static_cast<std::int64_t>(kHeaderSize) > areadb::kMaxTextFileSize) {
            give_back_notices();
            return Fail(failure, areadb::AreaFilePath(folder, base_name, "mes"), pw::FileError::DiskFull,
                        AREADB_TEXT_IO_FAILED);
        }
        areas.push_back(a);
        ++ref;
    }

    // The journal says what the commit is about to write before any of it is written.
    JournalState pending;
    pending.pending = true;
    pending.owner = before.owner;
    pending.next_owner.assign(owner_record.begin(), owner_record.end());
    for (const CommitArea& a : areas)
        pending.areas.push_back(a.sizes);
    pending.tags = announced;
    if (const pw::FileError e = s.journal.Write(pending); e != pw::FileError::None) {
        give_back_notices();
        return Fail(failure, journal_path, e, AREADB_TEXT_IO_FAILED);
    }

    // From here a failure undoes what was written and sets the journal back to the record before.
    auto undo = [&](const std::string& path, pw::FileError e) {
        CutBack(areas);
        (void)s.journal.Write(before);
        give_back_notices();
        return Fail(failure, path, e, AREADB_TEXT_IO_FAILED);
    };
    for (CommitArea& a : areas) {
        AreaFiles& f = *a.files;
        PlaceRecords(*a.hdr, *a.chunks, a.sizes.mes_before,
                     a.sizes.hdr_before / static_cast<std::int64_t>(kHeaderSize));
        a.written = true;
        f.mes_dirty = f.hdr_dirty = true;
        // The texts go first, so that a header never lands without its text.
        if (const pw::FileError e = f.mes.WriteAtGathered(static_cast<std::uint64_t>(a.sizes.mes_before), a.mes);
            e != pw::FileError::None)
            return undo(f.mes.SystemName(), e);
        f.mes_size = a.sizes.mes_after;
        if (const pw::FileError e =
                f.hdr.WriteAt(static_cast<std::uint64_t>(a.sizes.hdr_before), a.hdr->data(), a.hdr->size());
            e != pw::FileError::None)
            return undo(f.hdr.SystemName(), e);
        f.hdr_size = a.sizes.hdr_after;
    }
    // Only the files the commit wrote are synced; the folder once for new files and a saved list.
    for (CommitArea& a : areas) {
        a.files->mes.StartSync();
        a.files->hdr.StartSync();
    }
    bool sync_folder = save_list;
    for (CommitArea& a : areas) {
        AreaFiles& f = *a.files;
        if (const pw::FileError e = f.mes.Sync(); e != pw::FileError::None)
            return undo(f.mes.SystemName(), e);
        if (const pw::FileError e = f.hdr.Sync(); e != pw::FileError::None)
            return undo(f.hdr.SystemName(), e);
        f.mes_dirty = f.hdr_dirty = false;
        sync_folder = sync_folder || !f.entries_synced;
    }
    if (sync_folder) {
        if (const pw::FileError e = pw::SyncFolder(folder); e != pw::FileError::None)
            return undo(folder, e);
        for (CommitArea& a : areas)
            a.files->entries_synced = true;
    }
    JournalState committed;
    committed.owner = pending.next_owner;
    if (const pw::FileError e = s.journal.Write(committed); e != pw::FileError::None)
        return undo(journal_path, e);
    locks.clear();
    // NETMAIL's counts take the notices; the list carries them at its next save.
    if (!announced.empty()) {
        int total = 0, read = 0;
        std::string base_name, tag;
        if (DbCountMails(static_cast<int>(kNetmailArea), total, read) == AREADB_OK &&
            areadb::NamesOf(static_cast<int>(kNetmailArea), base_name, tag) == AREADB_OK)
            (void)areadb::StoreMailCounts(base_name, total, read);
    }
    return AREADB_OK;
}

std::vector<std::uint8_t> DbBatchOwnerRecord()
{
    State& s = Db();
    std::lock_guard batch_lock(s.batch_lock);
    return s.journal.Current().owner;
}

bool areadb::UndoInterruptedCommit(State& s)
{
    s.journal.Load(s.folder);
    return CutBackInterruptedCommit(s.folder, s.journal.Current());
}

bool areadb::FinishInterruptedCommit(State& s)
{
    if (!s.journal.Current().pending)
        return true;
    JournalState settled;
    settled.owner = s.journal.Current().owner;
    // The notices the undone commit held, for areas whose creation the saved list kept; areas it did not keep
    // are created, and announced, again when their mail comes again.
    for (const std::string& tag : s.journal.Current().tags) {
        if (DbFindArea(tag) < 0)
            continue;
        MailHeader header;
        std::string text;
        BuildNewAreaNotice(tag, header, text);
        (void)DbAddMail(static_cast<int>(kNetmailArea), header, text);
    }
    return s.journal.Write(settled) == pw::FileError::None;
}

}  // namespace core

#include "core/msgbase/area_purge.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/lang/fido_date.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_db_state.h"
#include "core/msgbase/area_file_swap.h"
#include "core/msgbase/mail_header.h"
#include "core/msgbase/purge_rules.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"

namespace core {

void PurgeTotals::Reset()
{
    mails_examined = 0;
    bytes_before = 0;
    mails_dropped = 0;
    bytes_dropped = 0;
}

PurgeTotals& DbPurgeTotals()
{
    static PurgeTotals totals;
    return totals;
}

bool PendingPurgeList::Add(int index)
{
    std::lock_guard lock(m_lock);
    for (auto& slot : m_slots) {
        if (slot == index)
            return true;
        if (slot == -1) {
            slot = index;
            return true;
        }
    }
    return false;
}

void PendingPurgeList::Clear()
{
    std::lock_guard lock(m_lock);
    m_slots.fill(-1);
}

bool PendingPurgeList::Empty() const
{
    std::lock_guard lock(m_lock);
    return m_slots[0] == -1;
}

std::array<std::int32_t, PendingPurgeList::kSlots> PendingPurgeList::Slots() const
{
    std::lock_guard lock(m_lock);
    return m_slots;
}

PendingPurgeList& PendingPurges()
{
    static PendingPurgeList list;
    return list;
}

namespace {

constexpr std::int64_t kHeaderSize = static_cast<std::int64_t>(MailHeader::kSize);
constexpr std::int64_t kPrefixSize = static_cast<std::int64_t>(MailTextPrefix::kSize);
constexpr std::size_t kBlockHeaders = 4096;       // headers read and written per block
constexpr std::size_t kTextFlushBytes = 1 << 20;  // text output is written in pieces of about this size
constexpr std::string_view kSeenBy = "\rSEEN-BY: ";

// The new pair of files being filled, with their output buffers.
class PurgeOutput
{
public:
    PurgeOutput(platform::win::File hdr, platform::win::File mes) : m_hdr(std::move(hdr)), m_mes(std::move(mes)) {}

    std::int64_t TextOffset() const { return m_mes_written + static_cast<std::int64_t>(m_text.size()); }
    std::int32_t Kept() const { return m_kept; }

    bool Add(const MailTextPrefix& prefix, std::span<const std::uint8_t> text)
    {
        const std::size_t at = m_text.size();
        m_text.resize(at + MailTextPrefix::kSize + text.size());
        (void)prefix.Write(std::span<std::uint8_t>(m_text).subspan(at, MailTextPrefix::kSize));
        if (!text.empty())
            std::memcpy(m_text.data() + at + MailTextPrefix::kSize, text.data(), text.size());
        const std::size_t h = m_headers.size();
        m_headers.resize(h + MailHeader::kSize);
        (void)prefix.header.Write(std::span<std::uint8_t>(m_headers).subspan(h, MailHeader::kSize));
        ++m_kept;
        return (m_text.size() < kTextFlushBytes && m_headers.size() < kBlockHeaders * MailHeader::kSize) || Drain();
    }

    bool Drain()
    {
        if (!m_text.empty()) {
            if (!areadb::WriteAt(m_mes, m_mes_written, m_text))
                return false;
            m_mes_written += static_cast<std::int64_t>(m_text.size());
            m_text.clear();
        }
        if (!m_headers.empty()) {
            if (!areadb::WriteAt(m_hdr, m_hdr_written, m_headers))
                return false;
            m_hdr_written += static_cast<std::int64_t>(m_headers.size());
            m_headers.clear();
        }
        return true;
    }

    // Everything on the disk, both files closed.
    bool Finish()
    {
        const bool ok =
            Drain() && m_hdr.Sync() == platform::win::FileError::None && m_mes.Sync() == platform::win::FileError::None;
        m_hdr.Close();
        m_mes.Close();
        return ok;
    }

    void Abandon()
    {
        m_hdr.Close();
        m_mes.Close();
    }

private:
    platform::win::File m_hdr;
    platform::win::File m_mes;
    std::vector<std::uint8_t> m_text;
    std::vector<std::uint8_t> m_headers;
    std::int64_t m_mes_written = 0;
    std::int64_t m_hdr_written = 0;
    std::int32_t m_kept = 0;
};

// Reads a kept mail's text record. The prefix's marker, 1 and tag stay as stored; a record that cannot be read
// (a damaged offset) gets a fresh prefix, and a text that runs past the end of the file keeps what is there.
void ReadTextRecord(platform::win::File& mes, std::int64_t mes_size, const std::string& tag, const MailHeader& h,
                    MailTextPrefix& prefix, std::vector<std::uint8_t>& record, std::span<const std::uint8_t>& text)
{
    prefix = MailTextPrefix::For(tag, h);
    text = {};
    const std::int64_t start = h.text_offset;
    if (start < 0 || start + kPrefixSize > mes_size)
        return;
    const std::int64_t length = std::clamp<std::int64_t>(h.text_length, 0, mes_size - start - kPrefixSize);
    record.resize(static_cast<std::size_t>(kPrefixSize + length));
    const std::int64_t got = areadb::ReadAt(mes, start, record);
    if (got < kPrefixSize)
        return;
    MailTextPrefix stored;
    (void)stored.Read(record);
    prefix.marker = stored.marker;
    prefix.one = stored.one;
    prefix.tag = stored.tag;
    text = std::span<const std::uint8_t>(record).subspan(MailTextPrefix::kSize,
                                                         static_cast<std::size_t>(got - kPrefixSize));
}

// The text ended behind the CR of its first "\rSEEN-BY: ", with one zero byte (written into the record buffer
// right behind that CR).
std::span<const std::uint8_t> CutSeenBy(std::vector<std::uint8_t>& record, std::span<const std::uint8_t> text)
{
    const auto it = std::search(text.begin(), text.end(), kSeenBy.begin(), kSeenBy.end());
    if (it == text.end())
        return text;
    const std::size_t keep = static_cast<std::size_t>(it - text.begin()) + 1;
    const std::size_t at = static_cast<std::size_t>(text.data() - record.data()) + keep;
    record[at] = 0;  // the "S" of "SEEN-BY" is there, so the buffer holds this byte
    return std::span<const std::uint8_t>(record).subspan(at - keep, keep + 1);
}

// A message of a failed purge, shown once the area's lock is left: a box waits for the user, and nothing else
// may wait for this area meanwhile.
struct PurgeNotice
{
    const char* key = nullptr;
    std::string first;
    std::string second;

    void Set(const char* k, std::string a = {}, std::string b = {})
    {
        key = k;
        first = std::move(a);
        second = std::move(b);
    }
    void Show() const
    {
        if (!key)
            return;
        if (!second.empty())
            ShowMessage(key, first, second);
        else if (!first.empty())
            ShowMessage(key, first);
        else
            ShowMessage(key);
    }
};

struct PurgeSettings
{
    bool delete_seen_by = false;
    bool purge_scanned = false;
};

enum class CopyResult { Ok, WriteFailed, OutOfMemory };

// Walks the headers in file order and copies what the keep rule keeps.
CopyResult CopyKeptMails(areadb::AreaFiles& f, const AreaRecord& area, const PurgeSettings& settings, PurgeOutput& out)
{
    PurgeTotals& totals = DbPurgeTotals();
    const std::int64_t hdr_size = f.hdr_size;
    const std::int64_t mes_size = f.mes_size;
    const std::int64_t count = std::max<std::int64_t>(hdr_size, 0) / kHeaderSize;
    totals.mails_examined += count;
    totals.bytes_before += std::max<std::int64_t>(hdr_size, 0) + std::max<std::int64_t>(mes_size, 0);

    PurgeContext context;
    context.area = &area;
    context.header_count = count;
    context.purge_scanned = settings.purge_scanned;
    context.now = std::time(nullptr);
    const std::string tag = area.tag.Get();

    std::vector<std::uint8_t> block;
    std::vector<std::uint8_t> record;
    std::span<const std::uint8_t> text;
    MailTextPrefix prefix;
    try {
        block.resize(kBlockHeaders * MailHeader::kSize);
        for (std::int64_t first = 0; first < count; first += static_cast<std::int64_t>(kBlockHeaders)) {
            const std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(kBlockHeaders), count - first);
            const std::span<std::uint8_t> bytes(block.data(), static_cast<std::size_t>(n * kHeaderSize));
            if (areadb::ReadAt(f.hdr, first * kHeaderSize, bytes) != n * kHeaderSize)
                return CopyResult::WriteFailed;
            for (std::int64_t i = 0; i < n; ++i) {
                MailHeader h;
                (void)h.Read(bytes.subspan(static_cast<std::size_t>(i) * MailHeader::kSize, MailHeader::kSize));
                const std::int64_t written = ParseFtnDate(h.date.Get(), false);
                if (!KeepMail(context, h, WrittenTimeForAge(h.date.Get(), written))) {
                    ++context.dropped;
                    ++totals.mails_dropped;
                    totals.bytes_dropped += std::max<std::int32_t>(h.text_length, 0) + kHeaderSize;
                    continue;
                }
                ReadTextRecord(f.mes, mes_size, tag, h, prefix, record, text);
                if (settings.delete_seen_by)
                    text = CutSeenBy(record, text);
                h.text_offset = static_cast<std::int32_t>(out.TextOffset());
                h.text_length = static_cast<std::int32_t>(text.size());
                h.index = out.Kept();
                h.subject.bytes[71] = '\0';
                h.creation_time = static_cast<std::int32_t>(written);
                h.thread_work = 0;
                h.text_pointer = 0;
                prefix.header = h;
                if (!out.Add(prefix, text))
                    return CopyResult::WriteFailed;
            }
        }
    } catch (const std::bad_alloc&) {
        return CopyResult::OutOfMemory;
    }
    return CopyResult::Ok;
}

// Puts the new files in place of the old ones and reopens them (see area_file_swap.h for why this survives a
// crash at any point).
AreaDbResult SwapFiles(areadb::AreaFiles& f, const std::string& folder, const std::string& base_name,
                       PurgeNotice& notice)
{
    f.Close();
    std::string from, to;
    switch (areadb::CommitNewPair(folder, base_name, from, to)) {
    case areadb::SwapStep::TextNotRenamed:
        notice.Set("E_CANREN", from, to);
        (void)areadb::OpenFiles(f, folder, base_name);
        return AREADB_RENAME_MES_FAILED;
    case areadb::SwapStep::HeaderNotRenamed:
        // The files stay closed; the next open puts the new header file in place before anything reads them.
        notice.Set("E_CANREN", from, to);
        return AREADB_RENAME_HDR_FAILED;
    case areadb::SwapStep::Done: break;
    }
    const AreaDbResult reopened = areadb::OpenFiles(f, folder, base_name);
    if (reopened != AREADB_OK && !f.mes.IsOpen() && f.hdr.IsOpen())
        notice.Set("E_ECOTF", areadb::AreaFilePath(folder, base_name, "mes"));
    return reopened;
}

// The copy and the swap, under the area's mail lock.
AreaDbResult PurgeLocked(areadb::AreaRef& ref, const AreaRecord& area, const PurgeSettings& settings,
                         PurgeNotice& notice)
{
    areadb::AreaFiles& f = *ref.files;
    if (const AreaDbResult r = areadb::OpenFiles(f, ref.folder, ref.base_name); r != AREADB_OK)
        return r;
    platform::win::File hdr_out, mes_out;
    std::string failed_path;
    if (!areadb::CreateNewPair(ref.folder, ref.base_name, hdr_out, mes_out, failed_path)) {
        notice.Set("E_CANCRPTMPF", failed_path);
        return AREADB_PURGE_CREATE_FAILED;
    }
    PurgeOutput out(std::move(hdr_out), std::move(mes_out));
    const CopyResult copied = CopyKeptMails(f, area, settings, out);
    if (copied != CopyResult::Ok || !out.Finish()) {
        out.Abandon();
        areadb::DiscardNewPair(ref.folder, ref.base_name);
        if (copied == CopyResult::OutOfMemory)
            return AREADB_OUT_OF_MEMORY;
        notice.Set("E_WRTPTMPF");
        return AREADB_PURGE_WRITE_FAILED;
    }
    return SwapFiles(f, ref.folder, ref.base_name, notice);
}

}  // namespace

AreaDbResult DbPurgeArea(int index)
{
    PurgeSettings settings;
    settings.delete_seen_by = ProfileGetInt(ProfileSection::Purger, "DeleteSeenBy", 0) != 0;
    settings.purge_scanned = ProfileGetInt(ProfileSection::Common, "PurgeScanned", 0) != 0;

    // The area's rules and its files are taken under one hold of the list, so that a sort or a restored snapshot
    // in between cannot give one area's rules to another area's files.
    areadb::State& s = areadb::Db();
    AreaRecord area;
    areadb::AreaRef ref;
    {
        std::lock_guard lock(s.array_lock);
        if (const AreaDbResult r = DbGetAreaByIndex(index, area); r != AREADB_OK)
            return r;
        if (const AreaDbResult r = areadb::Ref(index, ref); r != AREADB_OK)
            return r;
    }
    AreaDbResult result;
    PurgeNotice notice;
    {
        std::lock_guard purge(s.purge_lock);
        std::lock_guard lock(ref.files->lock);
        result = PurgeLocked(ref, area, settings, notice);
    }
    notice.Show();
    if (result != AREADB_OK)
        return result;
    std::lock_guard lock(s.array_lock);
    for (auto& a : s.areas)
        if (a.base_name.Get() == ref.base_name)
            a.flags &= ~std::uint32_t{kAreaPurgePending};
    return DbSaveAreas();
}

int DbPurgePendingAreas()
{
    const auto slots = PendingPurges().Slots();
    bool ended = false;
    for (const std::int32_t index : slots) {
        if (index == -1) {
            ended = true;
            break;
        }
        if (DbPurgeArea(index) == AREADB_OK)
            (void)DbUpdateReadInfo(index);
    }
    (void)DbSaveAreas();
    return ended ? 1 : 0;
}

}  // namespace core

#include "core/msgbase/mail_access.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "core/catalog/show_message.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_db_state.h"
#include "core/msgbase/mail_records.h"
#include "core/msgbase/mail_sort.h"

namespace core {
namespace {

using areadb::AreaFiles;
using areadb::AreaRef;

using areadb::PrepareForStore;
using areadb::RecomputeCreationTime;

constexpr std::int64_t kHeaderSize = static_cast<std::int64_t>(MailHeader::kSize);

// Takes the area and opens its files; the caller then holds the area's mail lock through the guard.
class AreaAccess
{
public:
    explicit AreaAccess(int index)
    {
        m_result = areadb::Ref(index, m_ref);
        Enter();
    }
    // The area by its file base name, wherever the list holds it now.
    explicit AreaAccess(const std::string& base_name)
    {
        m_result = areadb::RefByBaseName(base_name, m_ref);
        Enter();
    }
    AreaDbResult Result() const { return m_result; }
    AreaFiles& Files() { return *m_ref.files; }
    const std::string& Tag() const { return m_ref.tag; }

private:
    void Enter()
    {
        if (m_result != AREADB_OK)
            return;
        m_lock = std::unique_lock(m_ref.files->lock);
        m_result = areadb::OpenFiles(*m_ref.files, m_ref.folder, m_ref.base_name);
    }

    AreaRef m_ref;
    std::unique_lock<std::recursive_mutex> m_lock;
    AreaDbResult m_result = AREADB_BAD_INDEX;
};

std::int64_t HeaderCount(AreaFiles& f)
{
    return f.hdr_size < 0 ? -1 : f.hdr_size / kHeaderSize;
}

bool ReadHeaderAt(AreaFiles& f, std::int64_t n, MailHeader& out)
{
    std::uint8_t bytes[MailHeader::kSize];
    if (areadb::ReadAt(f.hdr, n * kHeaderSize, bytes) != kHeaderSize)
        return false;
    return out.Read(bytes);
}

bool WriteHeaderAt(AreaFiles& f, std::int64_t n, const MailHeader& header)
{
    std::uint8_t bytes[MailHeader::kSize];
    (void)header.Write(bytes);
    f.hdr_dirty = true;
    if (!areadb::WriteAt(f.hdr, n * kHeaderSize, bytes))
        return false;
    f.hdr_size = std::max(f.hdr_size, (n + 1) * kHeaderSize);
    return true;
}

// Appends a text record at the end of the text file and points the header at it. On a failure the text file is
// cut back to its old end.
AreaDbResult AppendTextRecord(AreaFiles& f, const std::string& tag, MailHeader& h, std::string_view text)
{
    const std::int64_t end = f.mes_size;
    const std::int64_t record_size = static_cast<std::int64_t>(areadb::TextRecordSize(text));
    if (end < 0 || end > areadb::kMaxTextFileSize - record_size)
        return AREADB_TEXT_IO_FAILED;
    h.text_offset = static_cast<std::int32_t>(end);
    h.text_length = static_cast<std::int32_t>(text.size() + 1);
    std::vector<std::uint8_t> record;
    try {
        record.reserve(static_cast<std::size_t>(record_size));
        areadb::AppendTextRecord(record, tag, h, text);
    } catch (const std::bad_alloc&) {
        return AREADB_OUT_OF_MEMORY;
    }
    f.mes_dirty = true;
    if (!areadb::WriteAt(f.mes, end, record)) {
        (void)f.mes.Truncate(static_cast<std::uint64_t>(end));
        return AREADB_TEXT_IO_FAILED;
    }
    f.mes_size = end + record_size;
    return AREADB_OK;
}

}  // namespace

namespace {

constexpr std::int64_t kAppend = -1;

// Writes the text record, then header n (kAppend: a new header at the end). The header goes last, so a failure
// never leaves a header without its text.
AreaDbResult StoreMail(int index, std::int64_t n, MailHeader& header, std::string_view text,
                       AreaDbResult header_failure)
{
    if (header.record_size != static_cast<std::int32_t>(MailHeader::kSize))
        return AREADB_BAD_HEADER_SIZE;
    AreaAccess area(index);
    if (area.Result() != AREADB_OK)
        return area.Result();
    AreaFiles& f = area.Files();
    const std::int64_t count = HeaderCount(f);
    if (n == kAppend)
        n = count;
    else if (n < 0 || n >= count)
        return header_failure;
    if (n < 0 || n > std::numeric_limits<std::int32_t>::max())
        return AREADB_TEXT_IO_FAILED;
    RecomputeCreationTime(header);
    PrepareForStore(header);
    header.index = static_cast<std::int32_t>(n);
    if (const AreaDbResult r = AppendTextRecord(f, area.Tag(), header, text); r != AREADB_OK)
        return r;
    return WriteHeaderAt(f, n, header) ? AREADB_OK : header_failure;
}

}  // namespace

AreaDbResult DbAddMail(int index, MailHeader& header, std::string_view text)
{
    return StoreMail(index, kAppend, header, text, AREADB_TEXT_IO_FAILED);
}

AreaDbResult DbReplaceMail(int index, int n, MailHeader& header, std::string_view text)
{
    return StoreMail(index, n, header, text, AREADB_HEADER_WRITE_FAILED);
}

AreaDbResult DbGetMailText(int index, const MailHeader& header, std::span<char> buffer)
{
    if (buffer.empty())
        return AREADB_TEXT_IO_FAILED;
    buffer[0] = '\0';
    if (header.text_length <= 0)
        return AREADB_OK;
    if (header.text_offset < 0)
        return AREADB_TEXT_IO_FAILED;
    AreaAccess area(index);
    if (area.Result() != AREADB_OK)
        return area.Result();
    const std::size_t want = std::min(buffer.size(), static_cast<std::size_t>(header.text_length));
    const std::int64_t got =
        areadb::ReadAt(area.Files().mes,
                       static_cast<std::int64_t>(header.text_offset) + static_cast<std::int64_t>(MailTextPrefix::kSize),
                       std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(buffer.data()), want));
    if (got != static_cast<std::int64_t>(want)) {
        buffer[0] = '\0';
        return AREADB_TEXT_IO_FAILED;
    }
    buffer[want - 1] = '\0';
    return AREADB_OK;
}

AreaDbResult DbGetMailText(int index, const MailHeader& header, std::string& text)
{
    text.clear();
    if (header.text_length <= 0)
        return AREADB_OK;
    AreaAccess area(index);
    if (area.Result() != AREADB_OK)
        return area.Result();
    const std::int64_t start =
        static_cast<std::int64_t>(header.text_offset) + static_cast<std::int64_t>(MailTextPrefix::kSize);
    const std::int64_t size = area.Files().mes_size;
    // A length that reaches past the end of the file is a damaged header: never trust it for the allocation.
    if (header.text_offset < 0 || size < 0 || start + header.text_length > size)
        return AREADB_TEXT_IO_FAILED;
    try {
        text.resize(static_cast<std::size_t>(header.text_length));
    } catch (const std::bad_alloc&) {
        return AREADB_OUT_OF_MEMORY;
    }
    if (areadb::ReadAt(area.Files().mes, start,
                       std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(text.data()), text.size())) !=
        header.text_length) {
        text.clear();
        return AREADB_TEXT_IO_FAILED;
    }
    text.pop_back();  // the terminating zero byte
    return AREADB_OK;
}

AreaDbResult DbReadFirstHeader(int index, MailHeader& out)
{
    AreaAccess area(index);
    if (area.Result() != AREADB_OK)
        return area.Result();
    area.Files().walk_position = 0;
    if (!ReadHeaderAt(area.Files(), 0, out))
        return AREADB_HEADER_READ_FAILED;
    area.Files().walk_position = kHeaderSize;
    return AREADB_OK;
}

AreaDbResult DbReadNextHeader(int index, MailHeader& out)
{
    AreaAccess area(index);
    if (area.Result() != AREADB_OK)
        return area.Result();
    AreaFiles& f = area.Files();
    if (!ReadHeaderAt(f, f.walk_position / kHeaderSize, out))
        return AREADB_HEADER_READ_FAILED;
    f.walk_position += kHeaderSize;
    return AREADB_OK;
}

AreaDbResult DbGetHdrByIndex(int index, int n, MailHeader& out)
{
    AreaAccess area(index);
    if (area.Result() != AREADB_OK)
        return area.Result();
    if (n < 0 || !ReadHeaderAt(area.Files(), n, out))
        return AREADB_HEADER_INDEX_FAILED;
    return AREADB_OK;
}

AreaDbResult DbSetHdrByIndex(int index, int n, MailHeader& header, bool keep_time)
{
    AreaAccess area(index);
    if (area.Result() != AREADB_OK)
        return area.Result();
    if (n < 0 || n >= HeaderCount(area.Files()))
        return AREADB_HEADER_WRITE_FAILED;
    if (!keep_time)
        RecomputeCreationTime(header);
    PrepareForStore(header);
    return WriteHeaderAt(area.Files(), n, header) ? AREADB_OK : AREADB_HEADER_WRITE_FAILED;
}

AreaDbResult DbSetHdrByIndexIfStamp(int index, int n, std::uint32_t stamp, MailHeader& header, bool& rewritten)
{
    rewritten = false;
    AreaAccess area(index);
    if (area.Result() != AREADB_OK)
        return area.Result();
    if (n < 0)
        return AREADB_HEADER_INDEX_FAILED;
    if (n >= HeaderCount(area.Files()))
        return AREADB_OK;  // a purge has shortened the area: nothing holds the stamp there any more
    MailHeader now;
    if (!ReadHeaderAt(area.Files(), n, now))
        return AREADB_HEADER_INDEX_FAILED;
    if (now.msgid_serial != stamp)
        return AREADB_OK;
    PrepareForStore(header);
    if (!WriteHeaderAt(area.Files(), n, header))
        return AREADB_HEADER_WRITE_FAILED;
    rewritten = true;
    return AREADB_OK;
}

AreaDbResult DbGetHeaderCount(int index, int& count)
{
    count = 0;
    AreaAccess area(index);
    if (area.Result() != AREADB_OK)
        return area.Result();
    const std::int64_t headers = HeaderCount(area.Files());
    if (headers < 0)
        return AREADB_HEADER_READ_FAILED;
    count = static_cast<int>(std::min<std::int64_t>(headers, std::numeric_limits<int>::max()));
    return AREADB_OK;
}

namespace {

// All headers under the area's mail lock; the caller holds it.
AreaDbResult ReadAllLocked(AreaFiles& f, std::vector<MailHeader>& out)
{
    const std::int64_t count = HeaderCount(f);
    if (count < 0)
        return AREADB_HEADER_READ_FAILED;
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(count * kHeaderSize));
        out.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        out.clear();
        return AREADB_OUT_OF_MEMORY;
    }
    if (areadb::ReadAt(f.hdr, 0, bytes) != static_cast<std::int64_t>(bytes.size())) {
        out.clear();
        return AREADB_HEADER_READ_FAILED;
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        (void)out[i].Read(std::span<const std::uint8_t>(bytes).subspan(i * MailHeader::kSize, MailHeader::kSize));
    return AREADB_OK;
}

AreaDbResult WriteAllLocked(AreaFiles& f, std::span<const MailHeader> headers)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(headers.size() * MailHeader::kSize);
    } catch (const std::bad_alloc&) {
        return AREADB_OUT_OF_MEMORY;
    }
    for (std::size_t i = 0; i < headers.size(); ++i) {
        MailHeader h = headers[i];
        PrepareForStore(h);
        (void)h.Write(std::span<std::uint8_t>(bytes).subspan(i * MailHeader::kSize, MailHeader::kSize));
    }
    f.hdr_dirty = true;
    if (!areadb::WriteAt(f.hdr, 0, bytes))
        return AREADB_HEADER_WRITE_FAILED;
    f.hdr_size = std::max(f.hdr_size, static_cast<std::int64_t>(bytes.size()));
    return AREADB_OK;
}

}  // namespace

bool DbReadAllHeaders(int index, std::vector<MailHeader>& out)
{
    out.clear();
    AreaDbResult r;
    {
        AreaAccess area(index);
        r = area.Result() == AREADB_OK ? ReadAllLocked(area.Files(), out) : area.Result();
    }
    // The messages wait for the user, so they come once the area's lock is left.
    if (r == AREADB_OUT_OF_MEMORY)
        ShowMessage("E_MFOFHR");
    else if (r != AREADB_OK)
        ShowMessage("DB_FULLHEADERRFAILED");
    return r == AREADB_OK;
}

AreaDbResult DbWriteAllHeaders(int index, std::span<const MailHeader> headers)
{
    AreaAccess area(index);
    if (area.Result() != AREADB_OK)
        return area.Result();
    const AreaDbResult r = WriteAllLocked(area.Files(), headers);
    return r == AREADB_OK ? r : AREADB_HEADER_WRITE_FAILED;
}

void DbMarkAllMailsRead()
{
    int count = 0;
    if (DbGetAreaCount(count) != AREADB_OK)
        return;
    // The areas are taken by their base names: the list may be sorted or restored while an area is marked, and
    // its counts must go to its own record.
    for (const std::string& name : areadb::AreaBaseNames()) {
        int total = -1;
        {
            AreaAccess area(name);
            if (area.Result() != AREADB_OK)
                continue;
            std::vector<MailHeader> headers;
            if (ReadAllLocked(area.Files(), headers) != AREADB_OK)
                continue;
            for (auto& h : headers)
                h.status |= kMailRead;
            if (WriteAllLocked(area.Files(), headers) != AREADB_OK)
                continue;
            total = static_cast<int>(headers.size());
        }
        (void)areadb::StoreMailCounts(name, total, total);
    }
    (void)DbSaveAreas();
    DbFlushFiles();
}

void SetMailSortKey(int key)
{
    areadb::Db().mail_sort_key = key;
}

int GetMailSortKey()
{
    return areadb::Db().mail_sort_key;
}

void DbSortMails(int first, int last)
{
    const int key = GetMailSortKey();
    int count = 0;
    if (DbGetAreaCount(count) != AREADB_OK)
        return;
    for (int i = std::max(first, 0); i <= std::min(last, count - 1); ++i) {
        AreaAccess area(i);
        if (area.Result() != AREADB_OK)
            continue;
        std::vector<MailHeader> headers;
        if (ReadAllLocked(area.Files(), headers) != AREADB_OK)
            continue;
        SortMailHeaders(headers, key);
        (void)WriteAllLocked(area.Files(), headers);
    }
    DbFlushFiles();
}

}  // namespace core

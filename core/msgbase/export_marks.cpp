#include "core/msgbase/export_marks.h"

#include <algorithm>
#include <mutex>

#include "core/msgbase/area_db_state.h"

namespace core {

namespace {

constexpr std::uint32_t kExportBits = kMailDeleted | kMailToExport | kMailExported | kMailFrozen;
constexpr std::int64_t kHeaderSize = static_cast<std::int64_t>(MailHeader::kSize);

bool SameMail(const MailHeader& a, const MailHeader& b)
{
    return a.text_offset == b.text_offset && a.text_length == b.text_length && a.msgid_serial == b.msgid_serial &&
           a.date.bytes == b.date.bytes && a.from.bytes == b.from.bytes && a.to.bytes == b.to.bytes &&
           a.subject.bytes == b.subject.bytes && (a.status & kExportBits) == (b.status & kExportBits);
}

// The text as a buffer of text_limit bytes takes it; false when it cannot be read.
bool ReadText(areadb::AreaFiles& f, const MailHeader& h, std::size_t limit, std::string& out)
{
    out.clear();
    if (h.text_length <= 0 || limit == 0)
        return true;
    if (h.text_offset < 0)
        return false;
    const std::size_t want = std::min(limit, static_cast<std::size_t>(h.text_length));
    out.assign(want, '\0');
    const std::int64_t at = static_cast<std::int64_t>(h.text_offset) + static_cast<std::int64_t>(MailTextPrefix::kSize);
    if (areadb::ReadAt(f.mes, at, std::span(reinterpret_cast<std::uint8_t*>(out.data()), want)) !=
        static_cast<std::int64_t>(want)) {
        out.clear();
        return false;
    }
    out.pop_back();  // the terminating zero, or the character the limit cuts off
    return true;
}

// Header n of the held area; false when it cannot be read.
bool ReadHeader(areadb::AreaFiles& f, int n, MailHeader& out)
{
    std::uint8_t bytes[MailHeader::kSize];
    return n >= 0 && areadb::ReadAt(f.hdr, n * kHeaderSize, bytes) == kHeaderSize && out.Read(bytes);
}

bool WriteHeader(areadb::AreaFiles& f, int n, MailHeader& h)
{
    h.subject.bytes[71] = '\0';
    h.thread_work = 0;
    h.text_pointer = 0;
    std::uint8_t bytes[MailHeader::kSize];
    (void)h.Write(bytes);
    f.hdr_dirty = true;  // the next flush syncs it
    return areadb::WriteAt(f.hdr, n * kHeaderSize, bytes);
}

// Runs the work on the area's files under its mail lock.
template <class Work> AreaDbResult WithAreaHeld(int index, Work&& work)
{
    areadb::AreaRef ref;
    if (const AreaDbResult r = areadb::Ref(index, ref); r != AREADB_OK)
        return r;
    std::lock_guard lock(ref.files->lock);
    if (const AreaDbResult r = areadb::OpenFiles(*ref.files, ref.folder, ref.base_name); r != AREADB_OK)
        return r;
    work(*ref.files);
    return AREADB_OK;
}

}  // namespace

bool DbTakeAreaScanFlag(int index)
{
    areadb::State& s = areadb::Db();
    std::lock_guard lock(s.array_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= s.areas.size())
        return false;
    AreaRecord& a = s.areas[static_cast<std::size_t>(index)];
    if ((a.flags & kAreaToScan) == 0 || a.tag.Get() == kBbsAreaTag)
        return false;
    a.flags &= ~std::uint32_t{kAreaToScan};
    return true;
}

AreaDbResult DbMarkExported(int index, std::span<ExportMark> marks)
{
    for (ExportMark& mark : marks)
        mark.marked = false;
    return WithAreaHeld(index, [&](areadb::AreaFiles& f) {
        for (ExportMark& mark : marks) {
            MailHeader now;
            // A mail whose text cannot be read is not marked: it must not leave empty.
            if (!ReadHeader(f, mark.n, now) || !SameMail(now, mark.seen) ||
                !ReadText(f, now, mark.text_limit, mark.text))
                continue;
            now.status |= mark.add_status;
            if (!WriteHeader(f, mark.n, now))
                continue;
            mark.header = now;
            mark.marked = true;
        }
    });
}

AreaDbResult DbUnmarkExported(int index, std::span<const ExportMark> marks)
{
    return WithAreaHeld(index, [&](areadb::AreaFiles& f) {
        for (const ExportMark& mark : marks) {
            MailHeader now;
            if (!mark.marked || !ReadHeader(f, mark.n, now) || !SameMail(now, mark.header))
                continue;
            now.status &= ~(mark.add_status & ~mark.seen.status);
            (void)WriteHeader(f, mark.n, now);
        }
    });
}

}  // namespace core

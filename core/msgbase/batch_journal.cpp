#include "core/msgbase/batch_journal.h"

#include <array>
#include <utility>

#include "core/msgbase/area_record.h"
#include "core/util/byte_stream.h"
#include "core/util/crc.h"
#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"
#include "platform/win/folder_tree.h"

namespace core::areadb {

namespace {

namespace pw = platform::win;

constexpr std::uint8_t kMagic[4] = {'V', 'K', 'B', 'J'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kSlotHeaderSize = 24;
// A slot's body holds a few records, sizes and tags; anything larger is damage.
constexpr std::uint32_t kMaxBodySize = 64u << 20;
constexpr std::uint8_t kCommitted = 1;
constexpr std::uint8_t kPending = 2;
constexpr std::size_t kBaseNameBytes = 8;
constexpr std::size_t kMaxTagBytes = 100;  // what the area list holds of a tag

pw::OpenMode SlotMode()
{
    pw::OpenMode mode;
    mode.access = pw::FileAccess::ReadWrite;
    mode.share = pw::FileShare::Read;
    mode.disposition = pw::FileDisposition::OpenAlways;
    return mode;
}

struct Slot
{
    bool whole = false;
    std::uint64_t sequence = 0;
    JournalState state;
};

Slot ReadSlot(pw::File& file)
{
    Slot slot;
    std::array<std::uint8_t, kSlotHeaderSize> head{};
    std::size_t done = 0;
    if (file.ReadAt(0, head.data(), head.size(), done) != pw::FileError::None || done != head.size())
        return slot;
    ByteCursor in(head);
    std::string magic;
    std::uint32_t version = 0, length = 0, crc = 0;
    if (!in.Raw(4, magic) || magic != std::string_view(reinterpret_cast<const char*>(kMagic), 4) || !in.U32(version) ||
        version != kVersion || !in.U64(slot.sequence) || !in.U32(length) || length > kMaxBodySize || !in.U32(crc))
        return slot;
    std::vector<std::uint8_t> body(length);
    if (file.ReadAt(kSlotHeaderSize, body.data(), body.size(), done) != pw::FileError::None || done != body.size())
        return slot;
    if (Crc32(body.data(), body.size()) != crc || !DecodeJournalBody(body, slot.state))
        return slot;
    slot.whole = true;
    return slot;
}

}  // namespace

std::vector<std::uint8_t> EncodeJournalBody(const JournalState& state)
{
    ByteWriter out;
    out.U8(state.pending ? kPending : kCommitted);
    out.Blob(state.owner);
    out.Blob(state.next_owner);
    out.U32(static_cast<std::uint32_t>(state.areas.size()));
    for (const JournalArea& a : state.areas) {
        std::string name = a.base_name;
        name.resize(kBaseNameBytes, '\0');
        out.Raw(name);
        for (const std::int64_t size : {a.hdr_before, a.mes_before, a.hdr_after, a.mes_after})
            out.U64(static_cast<std::uint64_t>(size));
    }
    out.U32(static_cast<std::uint32_t>(state.tags.size()));
    for (const std::string& tag : state.tags) {
        const std::string_view t = std::string_view(tag).substr(0, kMaxTagBytes);
        out.U16(static_cast<std::uint16_t>(t.size()));
        out.Raw(t);
    }
    return std::move(out.Bytes());
}

bool DecodeJournalBody(std::span<const std::uint8_t> body, JournalState& out)
{
    out = JournalState{};
    ByteCursor in(body);
    std::uint8_t kind = 0;
    std::uint32_t areas = 0, tags = 0;
    if (!in.U8(kind) || (kind != kCommitted && kind != kPending) || !in.Blob(out.owner) || !in.Blob(out.next_owner) ||
        !in.U32(areas) || areas > in.Left() / (kBaseNameBytes + 32))
        return false;
    out.pending = kind == kPending;
    for (std::uint32_t i = 0; i < areas; ++i) {
        JournalArea a;
        std::uint64_t sizes[4] = {};
        if (!in.Raw(kBaseNameBytes, a.base_name) || !in.U64(sizes[0]) || !in.U64(sizes[1]) || !in.U64(sizes[2]) ||
            !in.U64(sizes[3]))
            return false;
        a.base_name.resize(a.base_name.find('\0') == std::string::npos ? a.base_name.size() : a.base_name.find('\0'));
        a.hdr_before = static_cast<std::int64_t>(sizes[0]);
        a.mes_before = static_cast<std::int64_t>(sizes[1]);
        a.hdr_after = static_cast<std::int64_t>(sizes[2]);
        a.mes_after = static_cast<std::int64_t>(sizes[3]);
        out.areas.push_back(std::move(a));
    }
    if (!in.U32(tags) || tags > in.Left() / 2)
        return false;
    for (std::uint32_t i = 0; i < tags; ++i) {
        std::uint16_t length = 0;
        std::string tag;
        if (!in.U16(length) || length > kMaxTagBytes || !in.Raw(length, tag))
            return false;
        out.tags.push_back(std::move(tag));
    }
    return in.Left() == 0;
}

bool CutBackInterruptedCommit(const std::string& folder, const JournalState& state)
{
    if (!state.pending)
        return true;
    bool cut = true;
    for (const JournalArea& a : state.areas) {
        if (!IsEightDigitBaseName(a.base_name))
            continue;
        for (const auto& [extension, size] : {std::pair{".hdr", a.hdr_before}, std::pair{".mes", a.mes_before}}) {
            pw::File file;
            pw::OpenMode mode;
            mode.access = pw::FileAccess::ReadWrite;
            if (file.Open(MakePath(folder, a.base_name + extension), mode) != pw::FileError::None)
                continue;  // a file that is gone holds nothing of the commit
            if (file.Size() > size && file.Truncate(static_cast<std::uint64_t>(size)) != pw::FileError::None)
                cut = false;
        }
    }
    return cut;
}

bool SettleInterruptedCommitFiles(const std::string& folder)
{
    BatchJournal journal;
    journal.Load(folder);
    JournalState state = journal.Current();
    if (!state.pending || state.areas.empty())
        return true;
    if (!CutBackInterruptedCommit(folder, state))
        return false;
    state.areas.clear();
    return journal.Write(state) == pw::FileError::None;
}

void BatchJournal::Load(const std::string& folder)
{
    Close();
    m_folder = folder;
    m_current = JournalState{};
    m_sequence = 0;
    m_newest = 1;
    for (int i = 0; i < 2; ++i) {
        const std::string path = MakePath(folder, kJournalSlotNames[i]);
        if (!pw::IsFile(path))
            continue;
        if (m_slots[i].Open(path, SlotMode()) != pw::FileError::None)
            continue;
        Slot slot = ReadSlot(m_slots[i]);
        if (slot.whole && slot.sequence >= m_sequence) {
            m_sequence = slot.sequence;
            m_newest = i;
            m_current = std::move(slot.state);
        }
    }
}

pw::FileError BatchJournal::Write(const JournalState& state)
{
    const int slot = 1 - m_newest;
    pw::File& file = m_slots[slot];
    bool created = false;
    if (!file.IsOpen()) {
        const std::string path = MakePath(m_folder, kJournalSlotNames[slot]);
        created = !pw::IsFile(path);
        if (const pw::FileError e = file.Open(path, SlotMode()); e != pw::FileError::None)
            return e;
    }
    const std::vector<std::uint8_t> body = EncodeJournalBody(state);
    ByteWriter record;
    record.Raw(std::span<const std::uint8_t>(kMagic, 4));
    record.U32(kVersion);
    record.U64(m_sequence + 1);
    record.U32(static_cast<std::uint32_t>(body.size()));
    record.U32(Crc32(body.data(), body.size()));
    record.Raw(body);
    const std::vector<std::uint8_t>& bytes = record.Bytes();
    if (const pw::FileError e = file.WriteAt(0, bytes.data(), bytes.size()); e != pw::FileError::None)
        return e;
    if (const pw::FileError e = file.Sync(); e != pw::FileError::None)
        return e;
    m_sequence += 1;
    m_newest = slot;
    m_current = state;
    // A slot file made now has its folder entry synced once; the slot holds the state either way.
    return created ? pw::SyncFolder(m_folder) : pw::FileError::None;
}

void BatchJournal::Close()
{
    m_slots[0].Close();
    m_slots[1].Close();
}

}  // namespace core::areadb

#include "basetool/header_rebuild.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "basetool/pair_replacement.h"
#include "basetool/vmf_record.h"
#include "core/msgbase/area_record.h"
#include "core/util/byte_fields.h"
#include "platform/win/file.h"

namespace basetool {
namespace {

namespace pw = platform::win;
namespace le = core::le;
using H = core::MailHeader;

constexpr std::size_t kCopy = core::MailTextPrefix::kHeaderOffset;
constexpr std::size_t kCopyChunk = 1 << 16;

struct Record
{
    std::int64_t at;
    MesPrefix prefix;
};

bool CopyWhole(pw::File& from, pw::File& to, std::int64_t size)
{
    std::vector<std::uint8_t> buffer(kCopyChunk);
    for (std::int64_t at = 0; at < size;) {
        std::size_t got = 0;
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(size - at, kCopyChunk));
        if (from.ReadAt(static_cast<std::uint64_t>(at), buffer.data(), want, got) != pw::FileError::None ||
            got != want || to.Write(buffer.data(), got) != pw::FileError::None)
            return false;
        at += static_cast<std::int64_t>(got);
    }
    return true;
}

// The text offsets the area's header file names, as far as it can be read.
std::set<std::int64_t> NamedOffsets(const std::string& hdr_path)
{
    std::set<std::int64_t> offsets;
    pw::File hdr;
    pw::OpenMode mode;
    mode.share = pw::FileShare::Read;
    if (hdr.Open(hdr_path, mode) != pw::FileError::None)
        return offsets;
    HdrRecord h{};
    for (std::uint64_t at = 0;; at += h.size()) {
        std::size_t got = 0;
        if (hdr.ReadAt(at, h.data(), h.size(), got) != pw::FileError::None || got != h.size())
            return offsets;
        offsets.insert(le::GetI32(h, H::kTextOffset));
    }
}

}  // namespace

HeaderRebuildResult RebuildHeaderFile(BaseGuard& guard, const std::string& folder, const std::string& base_name)
{
    PairReplacement pair(guard, folder, base_name);
    if (!core::IsEightDigitBaseName(base_name))
        return HeaderRebuildResult::Refused;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    mode.share = pw::FileShare::Read;
    pw::File mes;
    if (mes.Open(pair.TextPath(), mode) != pw::FileError::None)
        return HeaderRebuildResult::CannotOpen;
    const std::int64_t size = mes.Size();
    std::vector<Record> records;
    for (std::int64_t at = 0; at < size;) {
        Record r{at, {}};
        std::size_t got = 0;
        if (mes.ReadAt(static_cast<std::uint64_t>(at), r.prefix.data(), r.prefix.size(), got) != pw::FileError::None)
            return HeaderRebuildResult::CannotOpen;
        const std::int64_t length = le::GetI32(r.prefix, kCopy + H::kTextLength);
        const std::int64_t text_at = at + static_cast<std::int64_t>(kMesPrefixSize);
        if (got != r.prefix.size() ||
            !std::equal(core::kMsgBaseMarker.begin(), core::kMsgBaseMarker.end(), r.prefix.begin()) || length < 0 ||
            length > size - text_at)
            return HeaderRebuildResult::BadRecord;
        records.push_back(r);
        at = text_at + length;
    }
    // A record an old header still names is a live text. Of the others, a mail's last record is its text and
    // earlier ones texts it replaced; a mail with a named record has no other.
    const std::set<std::int64_t> named = NamedOffsets(pair.HeaderPath());
    std::map<std::int32_t, std::size_t> last_of;
    std::set<std::int32_t> has_named;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::int32_t index = le::GetI32(records[i].prefix, kCopy + H::kIndex);
        last_of[index] = i;
        if (named.count(records[i].at))
            has_named.insert(index);
    }
    auto live = [&](std::size_t i) {
        const std::int32_t index = le::GetI32(records[i].prefix, kCopy + H::kIndex);
        return named.count(records[i].at) || (!has_named.count(index) && last_of[index] == i);
    };
    switch (pair.Begin()) {
    case PairReplacement::Result::Done: break;
    case PairReplacement::Result::Refused: return HeaderRebuildResult::Refused;
    default: return HeaderRebuildResult::CannotOpen;
    }
    std::int32_t n = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!live(i))
            continue;
        HdrRecord header{};
        MesHeaderToHdr(records[i].prefix, header);
        le::PutI32(header, H::kTextOffset, static_cast<std::int32_t>(records[i].at));
        le::PutI32(header, H::kIndex, n++);
        if (pair.NewHeader().Write(header.data(), header.size()) != pw::FileError::None)
            return HeaderRebuildResult::CannotOpen;
    }
    // The text file stays as it is: the new pair carries a copy of it.
    if (!CopyWhole(mes, pair.NewText(), size))
        return HeaderRebuildResult::CannotOpen;
    mes.Close();
    const PairReplacement::Result r = pair.Commit(PairReplacement::Backup::None);
    return r == PairReplacement::Result::Done || r == PairReplacement::Result::HeaderPending
               ? HeaderRebuildResult::Done
               : HeaderRebuildResult::NotReplaced;
}

}  // namespace basetool

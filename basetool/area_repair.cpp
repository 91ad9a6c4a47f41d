#include "basetool/area_repair.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "basetool/base_guard.h"
#include "basetool/fixed_text.h"
#include "basetool/pair_replacement.h"
#include "basetool/tool_text.h"
#include "basetool/vmf_record.h"
#include "core/msgbase/area_record.h"
#include "core/util/byte_fields.h"
#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"

namespace basetool {
namespace {

namespace pw = platform::win;
namespace le = core::le;
using H = core::MailHeader;

constexpr std::size_t kChunk = 131101;
constexpr std::size_t kFlushAt = 1 << 20;
constexpr std::size_t kRareAt = 8;  // 0x04 in the marker
constexpr std::size_t kMarkerSize = core::kMsgBaseMarker.size();
constexpr std::int64_t kPrefix = static_cast<std::int64_t>(kMesPrefixSize);
constexpr std::int32_t kMaxLength = 131100;
constexpr std::int32_t kShortLength = 10;
constexpr std::size_t kOne = 16;
constexpr std::size_t kCopy = core::MailTextPrefix::kHeaderOffset;
constexpr std::uint32_t kRead = 0x08, kCreated = 0x20, kScanned = 0x40;

std::string Num(std::int64_t n)
{
    return std::to_string(n);
}

// A header field of a header record or of the copy in a prefix.
std::int32_t HdrInt(const HdrRecord& h, std::size_t at)
{
    return le::GetI32(h, at);
}
std::int32_t CopyInt(const MesPrefix& p, std::size_t at)
{
    return le::GetI32(p, kCopy + at);
}
void SetCopyInt(MesPrefix& p, std::size_t at, std::int32_t v)
{
    le::PutI32(p, kCopy + at, v);
}

// What a record of the text file has in the new files: the mail rebuilt, and where it came from.
struct Source
{
    std::int64_t start = 0;  // of its prefix in the old text file
    int owner = -1;          // the header that points at it; -1 for none
    bool marked = true;      // a marker stands at the start (else only its header knows it)
};

class AreaRebuild
{
public:
    AreaRebuild(pw::File& hdr, pw::File& mes, PairReplacement& pair, std::string tag, const RepairOptions& options,
                const RepairProtocol& protocol, const RepairProgress& progress)
        : m_hdr(hdr), m_mes(mes), m_pair(pair), m_tag(std::move(tag)), m_options(options), m_protocol(protocol),
          m_progress(progress)
    {
    }

    // false when a read or write failed.
    bool Run();

private:
    void Line(const std::string& text) const { m_protocol.line(text); }
    void Detail(const std::string& text) const
    {
        if (m_options.detailed)
            m_protocol.line(text);
    }
    void Error(const std::string& text) const { m_protocol.error(text); }
    void Progress(RepairStage stage, std::int64_t position, std::int64_t maximum) const
    {
        if (m_progress)
            m_progress(stage, position, maximum);
    }

    bool ReadHeaders();
    void ClaimRecords();
    bool IsMarker(std::int64_t at) const { return std::binary_search(m_markers.begin(), m_markers.end(), at); }
    // The start of the next marker after the offset, or the end of the file.
    std::int64_t NextStart(std::int64_t at) const;
    bool ReadPrefix(std::int64_t at, MesPrefix& prefix, bool& whole);
    bool PrefixSound(const MesPrefix& prefix, std::int64_t distance) const;
    bool LengthPlausible(std::int32_t length, std::int64_t distance) const
    {
        return length >= 1 && (length < kMaxLength || length == distance);
    }
    // The record at the source with its prefix as read, rebuilt as mail number m_written; false on a failed
    // read or write.
    bool RebuildOwned(const Source& s, MesPrefix& prefix);
    bool RebuildUnowned(const Source& s, MesPrefix& prefix);
    // whole: the record's stored length was the marker distance, so a long text is kept whole.
    bool Store(std::int64_t start, MesPrefix& prefix, const HdrRecord& flags_from, bool whole);
    void Unrepairable() const;
    // Writes what the new files have waiting.
    bool Flush();

    pw::File& m_hdr;
    pw::File& m_mes;
    PairReplacement& m_pair;
    std::string m_tag;
    const RepairOptions& m_options;
    const RepairProtocol& m_protocol;
    const RepairProgress& m_progress;

    std::int64_t m_mes_size = 0;
    std::vector<HdrRecord> m_headers;
    std::vector<std::int64_t> m_markers;
    std::vector<std::int64_t> m_claim;  // of each header: the start of the record it owns, or -1
    std::map<std::int64_t, int> m_owner_of;
    std::vector<std::uint8_t> m_text;
    // What waits for the new files, written in large pieces.
    std::vector<std::uint8_t> m_out_mes, m_out_hdr;
    std::int64_t m_written_mes = 0;
    int m_written = 0;  // mails in the new files
    int m_number = 0;   // mails looked at
};

bool AreaRebuild::ReadHeaders()
{
    const std::int64_t size = m_hdr.Size();
    if (size < 0)
        return false;
    m_headers.resize(static_cast<std::size_t>(size / static_cast<std::int64_t>(kHdrSize)));
    for (std::size_t j = 0; j < m_headers.size(); ++j) {
        std::size_t done = 0;
        if (m_hdr.ReadAt(j * kHdrSize, m_headers[j].data(), kHdrSize, done) != pw::FileError::None || done != kHdrSize)
            return false;
    }
    return true;
}

std::int64_t AreaRebuild::NextStart(std::int64_t at) const
{
    const auto next = std::upper_bound(m_markers.begin(), m_markers.end(), at);
    return next == m_markers.end() ? m_mes_size : *next;
}

void AreaRebuild::ClaimRecords()
{
    m_claim.assign(m_headers.size(), -1);
    std::set<std::int64_t> unmarked;
    for (std::size_t j = 0; j < m_headers.size(); ++j) {
        const HdrRecord& h = m_headers[j];
        const std::int64_t at = HdrInt(h, H::kTextOffset);
        if (IsMarker(at)) {
            if (!m_owner_of.count(at)) {
                m_owner_of[at] = static_cast<int>(j);
                m_claim[j] = at;
            }
            continue;
        }
        // A header that is sound in every field owns the place it names although no marker stands there: the
        // record's prefix is damaged and rebuilt from the header.
        const std::int32_t length = HdrInt(h, H::kTextLength);
        if (HdrInt(h, H::kRecordSize) != static_cast<std::int32_t>(kHdrSize) ||
            HdrInt(h, H::kIndex) != static_cast<std::int32_t>(j) || length < 1 || length >= kMaxLength || at < 0 ||
            at + kPrefix > m_mes_size || unmarked.count(at))
            continue;
        const auto next = std::lower_bound(m_markers.begin(), m_markers.end(), at);
        if (next != m_markers.end() && *next < at + kPrefix + length)
            continue;
        unmarked.insert(at);
        m_owner_of[at] = static_cast<int>(j);
        m_claim[j] = at;
    }
}

bool AreaRebuild::ReadPrefix(std::int64_t at, MesPrefix& prefix, bool& whole)
{
    std::size_t done = 0;
    if (m_mes.ReadAt(static_cast<std::uint64_t>(at), prefix.data(), prefix.size(), done) != pw::FileError::None)
        return false;
    whole = done == prefix.size();
    return true;
}

bool AreaRebuild::PrefixSound(const MesPrefix& prefix, std::int64_t distance) const
{
    return std::equal(core::kMsgBaseMarker.begin(), core::kMsgBaseMarker.end(), prefix.begin()) &&
           le::GetI32(prefix, kOne) == 1 && CopyInt(prefix, H::kRecordSize) == static_cast<std::int32_t>(kHdrSize) &&
           LengthPlausible(CopyInt(prefix, H::kTextLength), distance);
}

void AreaRebuild::Unrepairable() const
{
    Error(ToolText("Письмо №") + Num(m_number) +
          ToolText(" невосстановимо повреждено. Попытка восстановить остаток базы продолжается"));
}

bool AreaRebuild::RebuildOwned(const Source& s, MesPrefix& prefix)
{
    HdrRecord header = m_headers[static_cast<std::size_t>(s.owner)];
    const std::int64_t next = NextStart(s.start);
    const std::int64_t distance = next - s.start - kPrefix;
    const std::int32_t stored = HdrInt(header, H::kTextLength);
    const bool header_good = HdrInt(header, H::kRecordSize) == static_cast<std::int32_t>(kHdrSize) &&
                             HdrInt(header, H::kIndex) == s.owner && LengthPlausible(stored, distance);
    // Between two markers the record's length is their distance.
    if (s.marked && next < m_mes_size)
        le::PutI32(header, H::kTextLength, static_cast<std::int32_t>(distance));
    const bool prefix_good = s.marked && PrefixSound(prefix, distance) && CopyInt(prefix, H::kIndex) == s.owner;
    if (!header_good && !prefix_good) {
        Unrepairable();
        return true;
    }
    const bool whole_text = prefix_good ? CopyInt(prefix, H::kTextLength) == distance : stored == distance;
    if (!prefix_good)
        HdrToMesHeader(header, prefix);
    return Store(s.start, prefix, m_headers[static_cast<std::size_t>(s.owner)], whole_text);
}

bool AreaRebuild::RebuildUnowned(const Source& s, MesPrefix& prefix)
{
    const std::int64_t distance = NextStart(s.start) - s.start - kPrefix;
    if (!PrefixSound(prefix, distance)) {
        Unrepairable();
        return true;
    }
    const std::int32_t named = CopyInt(prefix, H::kIndex);
    const bool named_exists = named >= 0 && static_cast<std::size_t>(named) < m_headers.size();
    if (named_exists && m_claim[static_cast<std::size_t>(named)] >= 0) {
        Detail(ToolText("Старая копия письма №") + Num(named) + ToolText(" (смещение ") + Num(s.start) +
               ToolText(") пропущена: у письма есть новая"));
        return true;
    }
    // The status and attributes come from the header of the mail the prefix names, a damaged one; without one,
    // from the prefix's own copy.
    HdrRecord flags_from{};
    if (named_exists)
        flags_from = m_headers[static_cast<std::size_t>(named)];
    else
        std::copy_n(prefix.begin() + kCopy, kHdrSize, flags_from.begin());
    return Store(s.start, prefix, flags_from, CopyInt(prefix, H::kTextLength) == distance);
}

bool AreaRebuild::Store(std::int64_t start, MesPrefix& prefix, const HdrRecord& flags_from, bool whole)
{
    std::uint32_t prefix_status = static_cast<std::uint32_t>(CopyInt(prefix, H::kStatus));
    std::uint32_t header_status = le::GetU32(flags_from, H::kStatus);
    if (m_options.mark_read) {
        prefix_status |= kRead;
        header_status |= kRead;
    }
    if (m_options.mark_scanned && (header_status & kCreated)) {
        prefix_status |= kScanned;
        header_status |= kScanned;
    }
    const std::uint16_t prefix_attributes = le::GetU16(prefix, kCopy + H::kAttributes);
    const std::uint16_t header_attributes = le::GetU16(flags_from, H::kAttributes);

    std::int32_t length = CopyInt(prefix, H::kTextLength);
    if (length < 1)
        length = kShortLength;
    else if (length > kMaxLength && !whole)
        length = kMaxLength;
    // The text is read before its prefix is written, so that the prefix carries the length there is.
    m_text.resize(static_cast<std::size_t>(length));
    std::size_t got = 0;
    if (m_mes.ReadAt(static_cast<std::uint64_t>(start + kPrefix), m_text.data(), m_text.size(), got) !=
        pw::FileError::None)
        return false;
    if (got < m_text.size()) {
        Error(ToolText("Ошибка чтения ") + Num(length) + ToolText(" байт. Прочитано ") + Num(got) +
              ToolText(". Вероятно, окончание базы запорчено"));
        // Nothing left of the text: an empty mail, its terminating NUL alone.
        m_text.resize(std::max<std::size_t>(got, 1));
        if (got == 0)
            m_text[0] = 0;
        length = static_cast<std::int32_t>(m_text.size());
    }
    std::replace(m_text.begin(), m_text.end() - 1, std::uint8_t{0}, std::uint8_t{' '});
    m_text.back() = 0;

    SetCopyInt(prefix, H::kTextOffset, static_cast<std::int32_t>(m_written_mes));
    SetCopyInt(prefix, H::kTextLength, length);
    le::PutI32(prefix, kOne, 1);
    StrToFixed(prefix, core::MailTextPrefix::kTagOffset, kTagChars, m_tag);
    SetCopyInt(prefix, H::kRecordSize, static_cast<std::int32_t>(kHdrSize));
    SetCopyInt(prefix, H::kIndex, m_written);
    HdrRecord header = flags_from;
    MesHeaderToHdr(prefix, header);
    le::PutU32(header, H::kStatus, header_status);
    le::PutU16(header, H::kAttributes, header_attributes);
    le::PutU32(prefix, kCopy + H::kStatus, prefix_status);
    le::PutU16(prefix, kCopy + H::kAttributes, prefix_attributes);

    m_out_mes.insert(m_out_mes.end(), prefix.begin(), prefix.end());
    m_out_mes.insert(m_out_mes.end(), m_text.begin(), m_text.end());
    m_out_hdr.insert(m_out_hdr.end(), header.begin(), header.end());
    m_written_mes += kPrefix + length;
    ++m_written;
    return m_out_mes.size() < kFlushAt || Flush();
}

bool AreaRebuild::Flush()
{
    const bool written = m_pair.NewText().Write(m_out_mes.data(), m_out_mes.size()) == pw::FileError::None &&
                         m_pair.NewHeader().Write(m_out_hdr.data(), m_out_hdr.size()) == pw::FileError::None;
    m_out_mes.clear();
    m_out_hdr.clear();
    return written;
}

bool AreaRebuild::Run()
{
    m_mes_size = m_mes.Size();
    if (m_mes_size < 0 || !ReadHeaders())
        return false;
    Line(ToolText("Проверяется база писем области ") + m_tag + "  " + Num(static_cast<std::int64_t>(m_headers.size())) +
         ToolText(" писем. Размер ") + Num(m_mes_size) + ToolText(" байт"));
    Detail(ToolText("Поиск сообщений в базе писем области ") + m_tag + "...");
    if (!FindMarkers(m_mes, m_markers, m_progress))
        return false;
    for (std::size_t k = 1; k < m_markers.size();) {
        if (m_markers[k] == m_markers[k - 1]) {
            Error(ToolText("Дублирование найденной сигнатуры"));
            m_markers.erase(m_markers.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
    const std::int64_t markers = static_cast<std::int64_t>(m_markers.size());
    if (markers == 0)
        Error(ToolText("Сообщения в базе не найдены"));
    Detail(ToolText("В базе писем области ") + m_tag + ToolText(" найдено ") + Num(markers) + ToolText(" сообщений"));
    if (markers != static_cast<std::int64_t>(m_headers.size()))
        Error(ToolText("Число заголовков (") + Num(static_cast<std::int64_t>(m_headers.size())) +
              ToolText(") и число сообщений в базе (") + Num(markers) + ToolText(") разное"));
    Detail(ToolText("Начало восстановления базы..."));

    ClaimRecords();
    // The records no header owns follow the owned record that stands before them in the text file, so that
    // a file in header order keeps its order; those before every owned record come first.
    std::map<std::int64_t, std::vector<std::int64_t>> after;  // owned start -> unowned starts
    std::vector<std::int64_t> leading;
    for (const std::int64_t m : m_markers) {
        if (m_owner_of.count(m))
            continue;
        auto owned = m_owner_of.lower_bound(m);
        if (owned == m_owner_of.begin())
            leading.push_back(m);
        else
            after[std::prev(owned)->first].push_back(m);
    }
    std::vector<Source> order;
    for (const std::int64_t m : leading)
        order.push_back({m, -1, true});
    for (std::size_t j = 0; j < m_headers.size(); ++j) {
        if (m_claim[j] < 0)
            continue;
        order.push_back({m_claim[j], static_cast<int>(j), IsMarker(m_claim[j])});
        if (const auto a = after.find(m_claim[j]); a != after.end())
            for (const std::int64_t m : a->second)
                order.push_back({m, -1, true});
    }
    const std::int64_t total = static_cast<std::int64_t>(order.size());
    for (const Source& s : order) {
        Progress(RepairStage::Check, m_number, std::max(markers, total));
        MesPrefix prefix{};
        bool whole = false;
        if (!ReadPrefix(s.start, prefix, whole))
            return false;
        // A record needs at least its prefix; one cut by the end of the file is none.
        if (whole && !(s.owner >= 0 ? RebuildOwned(s, prefix) : RebuildUnowned(s, prefix)))
            return false;
        ++m_number;
    }
    Progress(RepairStage::Check, m_number, std::max(markers, total));
    return Flush();
}

}  // namespace

RepairOutcome RepairArea(BaseGuard& guard, const std::string& folder, const std::string& base_name,
                         const std::string& tag, const RepairOptions& options, const RepairProtocol& protocol,
                         const RepairProgress& progress)
{
    const std::string& area_tag = tag;
    if (!core::IsEightDigitBaseName(base_name)) {
        protocol.error(ToolText("Имя файлов области ") + area_tag + " (" + base_name +
                       ToolText(") не из восьми цифр. Область не проверяется"));
        return RepairOutcome::BadBaseName;
    }
    PairReplacement pair(guard, folder, base_name);
    const std::string hdr_path = pair.HeaderPath();
    const std::string mes_path = pair.TextPath();
    if (!pw::IsFile(hdr_path)) {
        protocol.error(ToolText("Не найден файл заголовков ") + hdr_path);
        return RepairOutcome::NoHeaderFile;
    }
    if (!pw::IsFile(mes_path)) {
        protocol.error(ToolText("Не найден файл базы писем ") + mes_path);
        return RepairOutcome::NoTextFile;
    }
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    mode.share = pw::FileShare::Read;
    mode.disposition = pw::FileDisposition::OpenExisting;
    pw::File hdr, mes;
    if (hdr.Open(hdr_path, mode) != pw::FileError::None || mes.Open(mes_path, mode) != pw::FileError::None)
        return RepairOutcome::CannotOpen;
    switch (pair.Begin()) {
    case PairReplacement::Result::Done: break;
    case PairReplacement::Result::Refused: return RepairOutcome::Refused;
    default: return RepairOutcome::CannotCreate;
    }
    AreaRebuild rebuild(hdr, mes, pair, area_tag, options, protocol, progress);
    if (!rebuild.Run()) {
        pair.Abandon();
        protocol.error(ToolText("База писем области ") + area_tag + ToolText(" повреждена и не исправлена"));
        return RepairOutcome::Failed;
    }
    hdr.Close();
    mes.Close();
    if (options.detailed)
        protocol.line(ToolText("Переименование файлов области ") + area_tag + "...");
    const PairReplacement::Result r = pair.Commit(PairReplacement::Backup::Replace);
    if (r != PairReplacement::Result::Done) {
        protocol.error(ToolText("Ошибка переименования ") + pair.FailedFrom() + ToolText(" в ") + pair.FailedTo());
        if (r != PairReplacement::Result::HeaderPending)
            return RepairOutcome::NotReplaced;
    }
    if (progress)
        progress(RepairStage::Check, 0, 0);
    protocol.line(ToolText("База писем области ") + area_tag + ToolText(" проверена"));
    return RepairOutcome::Repaired;
}

bool FindMarkers(pw::File& mes, std::vector<std::int64_t>& out, const RepairProgress& progress)
{
    out.clear();
    const std::int64_t size = mes.Size();
    std::vector<std::uint8_t> chunk(kChunk);
    for (std::int64_t offset = 0;;) {
        std::size_t got = 0;
        if (mes.ReadAt(static_cast<std::uint64_t>(offset), chunk.data(), kChunk, got) != pw::FileError::None)
            return false;
        // The marker's first control character is looked for: mail text in the OEM page is full of its first byte.
        for (std::size_t p = 0; got >= kMarkerSize && p <= got - kMarkerSize;) {
            const void* hit =
                std::memchr(chunk.data() + p + kRareAt, core::kMsgBaseMarker[kRareAt], got - kMarkerSize + 1 - p);
            if (hit == nullptr)
                break;
            p = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - chunk.data()) - kRareAt;
            if (std::memcmp(chunk.data() + p, core::kMsgBaseMarker.data(), kMarkerSize) == 0)
                out.push_back(offset + static_cast<std::int64_t>(p));
            ++p;
        }
        if (progress)
            progress(RepairStage::Search, std::min(offset + static_cast<std::int64_t>(got), size), size);
        if (got < kChunk)
            return true;
        offset += static_cast<std::int64_t>(got - (kMarkerSize - 1));
    }
}

}  // namespace basetool

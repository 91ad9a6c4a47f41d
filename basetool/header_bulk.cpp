#include "basetool/header_bulk.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

#include "basetool/base_guard.h"
#include "basetool/fixed_text.h"
#include "basetool/msg_buffer.h"
#include "basetool/pair_replacement.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_stream.h"
#include "basetool/zvmf_file.h"
#include "core/msgbase/area_record.h"
#include "core/util/byte_fields.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/temp_files.h"

namespace basetool {
namespace {

namespace pw = platform::win;
namespace le = core::le;
using H = core::MailHeader;

constexpr std::size_t kCopy = core::MailTextPrefix::kHeaderOffset;
constexpr std::int64_t kPrefix = static_cast<std::int64_t>(kMesPrefixSize);
constexpr std::int64_t kHdr = static_cast<std::int64_t>(kHdrSize);

bool MayChangeBoth(BaseGuard& guard, const AreaFilePaths& paths)
{
    return guard.MayChange(paths.hdr) && guard.MayChange(paths.mes);
}

// Writes the new pair: each kept header with its record copied from its offset, renumbered and moved together.
BulkResult Rewrite(BaseGuard& guard, const AreaFilePaths& paths, const std::function<bool(std::int64_t)>& keep)
{
    const std::string folder(pw::PathFolder(paths.hdr));
    std::string base(pw::PathLeaf(paths.hdr));
    base = base.substr(0, base.rfind('.'));
    PairReplacement pair(guard, folder, base);
    if (!MayChangeBoth(guard, paths))
        return BulkResult::Refused;
    AreaFiles files;
    if (!files.Open(paths))
        return BulkResult::NotOpened;
    if (pair.Begin() != PairReplacement::Result::Done) {
        (void)ShowToolBox("CutTempFailed");
        return BulkResult::Failed;
    }
    const std::int64_t count = files.hdr.Size() / kHdr;
    const std::int64_t text_size = files.mes.Size();
    std::int32_t written = 0;
    std::int64_t text_at = 0;
    HdrRecord h{};
    MesPrefix p{};
    std::vector<std::uint8_t> text;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!keep(i))
            continue;
        if (!ReadAtExactly(files.hdr, i * kHdr, h.data(), h.size())) {
            (void)ShowToolBox("CutReadFailed");
            return BulkResult::Failed;
        }
        const std::int64_t offset = le::GetI32(h, H::kTextOffset);
        const std::int64_t length = le::GetI32(h, H::kTextLength);
        if (length < 0 || offset < 0 || offset + kPrefix + length > text_size ||
            !ReadAtExactly(files.mes, offset, p.data(), p.size())) {
            (void)ShowToolBox("CutCopyFailed");
            return BulkResult::Failed;
        }
        text.resize(static_cast<std::size_t>(length));
        if (!ReadAtExactly(files.mes, offset + kPrefix, text.data(), text.size())) {
            (void)ShowToolBox("CutCopyFailed");
            return BulkResult::Failed;
        }
        le::PutI32(h, H::kTextOffset, static_cast<std::int32_t>(text_at));
        le::PutI32(h, H::kIndex, written);
        le::PutI32(p, kCopy + H::kTextOffset, static_cast<std::int32_t>(text_at));
        le::PutI32(p, kCopy + H::kIndex, written);
        if (pair.NewHeader().Write(h.data(), h.size()) != pw::FileError::None ||
            pair.NewText().Write(p.data(), p.size()) != pw::FileError::None ||
            pair.NewText().Write(text.data(), text.size()) != pw::FileError::None) {
            (void)ShowToolBox("CutCopyFailed");
            return BulkResult::Failed;
        }
        ++written;
        text_at += kPrefix + length;
    }
    files.Close();
    switch (pair.Commit(PairReplacement::Backup::None)) {
    case PairReplacement::Result::Done:
    case PairReplacement::Result::HeaderPending: return BulkResult::Done;
    default: (void)ShowToolBox("CutNotReplaced", {paths.mes}); return BulkResult::Failed;
    }
}

// An addition at the ends of both files: on a failed write both are cut back to where the record began.
class Appender
{
public:
    explicit Appender(AreaFiles& files) : m_files(files) {}
    std::int32_t Count() const { return static_cast<std::int32_t>(m_files.hdr.Size() / kHdr); }
    std::int64_t TextEnd() const { return m_files.mes.Size(); }
    bool Append(const HdrRecord& header, const MesPrefix& prefix, const void* text, std::size_t length)
    {
        const std::int64_t hdr_end = Count() * kHdr;
        const std::int64_t mes_end = TextEnd();
        if (m_files.mes.WriteAt(static_cast<std::uint64_t>(mes_end), prefix.data(), prefix.size()) ==
                pw::FileError::None &&
            m_files.mes.WriteAt(static_cast<std::uint64_t>(mes_end + kPrefix), text, length) == pw::FileError::None &&
            m_files.hdr.WriteAt(static_cast<std::uint64_t>(hdr_end), header.data(), header.size()) ==
                pw::FileError::None)
            return true;
        (void)m_files.mes.Truncate(static_cast<std::uint64_t>(mes_end));
        (void)m_files.hdr.Truncate(static_cast<std::uint64_t>(hdr_end));
        return false;
    }

private:
    AreaFiles& m_files;
};

// The prefix's place in the area: its index, its offset and the record size of a sound header.
void PlacePrefix(MesPrefix& prefix, std::int32_t index, std::int64_t offset)
{
    std::copy(core::kMsgBaseMarker.begin(), core::kMsgBaseMarker.end(), prefix.begin());
    le::PutI32(prefix, kCopy + H::kIndex, index);
    le::PutI32(prefix, kCopy + H::kTextOffset, static_cast<std::int32_t>(offset));
    le::PutI32(prefix, kCopy + H::kRecordSize, static_cast<std::int32_t>(kHdrSize));
}

HdrRecord HeaderOf(const MesPrefix& prefix)
{
    HdrRecord header{};
    MesHeaderToHdr(prefix, header);
    return header;
}

}  // namespace

BulkResult CutAfter(BaseGuard& guard, const AreaFilePaths& paths, int row)
{
    return Rewrite(guard, paths, [row](std::int64_t i) { return i <= row; });
}

BulkResult DeleteRows(BaseGuard& guard, const AreaFilePaths& paths, int top, int bottom)
{
    return Rewrite(guard, paths, [top, bottom](std::int64_t i) { return i < top || i > bottom; });
}

BulkResult AppendMail(BaseGuard& guard, const AreaFilePaths& paths, const HdrRecord& header, MesPrefix prefix,
                      const std::string& stored_text)
{
    if (!MayChangeBoth(guard, paths))
        return BulkResult::Refused;
    AreaFiles files;
    if (!files.Open(paths))
        return BulkResult::NotOpened;
    Appender appender(files);
    HdrRecord h = header;
    le::PutI32(h, H::kIndex, appender.Count());
    le::PutI32(h, H::kTextOffset, static_cast<std::int32_t>(appender.TextEnd()));
    le::PutI32(h, H::kTextLength, static_cast<std::int32_t>(stored_text.size()));
    HdrToMesHeader(h, prefix);
    if (!appender.Append(h, prefix, stored_text.data(), stored_text.size())) {
        (void)ShowToolBox("HdrSaveFailed");
        return BulkResult::Failed;
    }
    return BulkResult::Done;
}

namespace {

// Appends the source's records: a 278-byte text prefix or (packed) a 227-byte vmf header, then its text. Only a
// whole record is written: its head and every byte of its text must be in the source.
BulkResult ImportRecords(const AreaFilePaths& paths, pw::File& from, bool packed, const std::string& area_tag)
{
    AreaFiles files;
    if (!files.Open(paths))
        return BulkResult::NotOpened;
    if (files.mes.Size() < kPrefix) {
        (void)ShowToolBox("ImportEmptyBase");
        return BulkResult::Failed;
    }
    Appender appender(files);
    const std::int64_t size = from.Size();
    const std::int64_t head = packed ? static_cast<std::int64_t>(kVmfHeaderSize) : kPrefix;
    MesPrefix p{};
    VmfHeader v{};
    std::vector<std::uint8_t> text;
    for (std::int64_t at = 0; at < size;) {
        std::int64_t length = -1;
        if (size - at >= head) {
            if (!packed && ReadAtExactly(from, at, p.data(), p.size())) {
                length = le::GetI32(p, kCopy + H::kTextLength);
            } else if (packed && ReadAtExactly(from, at, v.data(), v.size())) {
                length = VmfTextLength(v);
                p.fill(0);
                VmfToMesHeader(v, p);
            }
        }
        if (length < 0 || length > size - (at + head)) {
            (void)ShowToolBox("ImportFailed");
            return BulkResult::Failed;
        }
        text.resize(static_cast<std::size_t>(length));
        if (!ReadAtExactly(from, at + head, text.data(), text.size())) {
            (void)ShowToolBox("ImportFailed");
            return BulkResult::Failed;
        }
        PlacePrefix(p, appender.Count(), appender.TextEnd());
        le::PutI32(p, kCopy + H::kTextLength, static_cast<std::int32_t>(length));
        StrToFixed(p, core::MailTextPrefix::kTagOffset, kTagChars, area_tag.substr(0, kTagChars));
        if (!appender.Append(HeaderOf(p), p, text.data(), text.size())) {
            (void)ShowToolBox("ImportFailed");
            return BulkResult::Failed;
        }
        at += head + length;
    }
    return BulkResult::Done;
}

// A temporary file of the tool's own, deleted with the object.
class TempFile
{
public:
    TempFile()
    {
        if (pw::CreateUniqueFile(GetTempDir(), "vtl", ".vmf", m_name) != pw::FileError::None)
            m_name.clear();
    }
    ~TempFile()
    {
        if (!m_name.empty())
            (void)pw::DeleteFile(m_name);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

}  // namespace

BulkResult ImportTextFile(BaseGuard& guard, const AreaFilePaths& paths, const std::string& source,
                          const std::string& area_tag)
{
    if (!MayChangeBoth(guard, paths))
        return BulkResult::Refused;
    pw::File from;
    if (from.Open(source, pw::OpenMode{}) != pw::FileError::None) {
        (void)ShowToolBox("ImportCannotOpen");
        return BulkResult::Failed;
    }
    return ImportRecords(paths, from, false, area_tag);
}

BulkResult ImportZvmf(BaseGuard& guard, const AreaFilePaths& paths, const std::string& archive,
                      const std::string& area_tag, const std::function<void(const ArchiveWork&)>& archive_window)
{
    if (!MayChangeBoth(guard, paths))
        return BulkResult::Refused;
    {
        // The area's files must open and hold a mail before the archive is read.
        AreaFiles files;
        if (!files.Open(paths))
            return BulkResult::NotOpened;
        if (files.mes.Size() < kPrefix) {
            (void)ShowToolBox("ImportEmptyBase");
            return BulkResult::Failed;
        }
    }
    const TempFile records;
    if (records.Name().empty()) {
        (void)ShowToolBox("ImportCannotOpen");
        return BulkResult::Failed;
    }
    try {
        const ArchiveWork extract = [&](const ArchiveProgress& progress) {
            (void)ExtractZvmfMember(archive, kZvmfRecordsMember, records.Name(), progress);
        };
        if (archive_window)
            archive_window(extract);
        else
            extract({});
    } catch (const std::exception& e) {
        (void)ShowToolBox("ImportArchiveFailed", {e.what()});
        return BulkResult::Failed;
    }
    pw::File from;
    if (from.Open(records.Name(), pw::OpenMode{}) != pw::FileError::None) {
        (void)ShowToolBox("ImportCannotOpen");
        return BulkResult::Failed;
    }
    return ImportRecords(paths, from, true, area_tag);
}

BulkResult CopyToBuffer(const AreaFilePaths& paths, TMSGBuffer& buffer, int top, int bottom)
{
    (void)buffer.Clear();
    AreaFiles files;
    if (!files.Open(paths))
        return BulkResult::NotOpened;
    buffer.Select(0);
    FileStream text(files.mes);
    HdrRecord h{};
    MesPrefix p{};
    for (std::int64_t i = std::max(top, 0); i <= bottom; ++i) {
        const std::int64_t offset =
            ReadAtExactly(files.hdr, i * kHdr, h.data(), h.size()) ? le::GetI32(h, H::kTextOffset) : -1;
        if (offset < 0 || !ReadAtExactly(files.mes, offset, p.data(), p.size()) || !text.Seek(offset + kPrefix) ||
            !buffer.AddMes(p, text))
            return BulkResult::Failed;
    }
    return BulkResult::Done;
}

BulkResult PasteFromBuffer(BaseGuard& guard, const AreaFilePaths& paths, TMSGBuffer& buffer)
{
    if (buffer.GetCount() < 1)
        return BulkResult::Done;
    if (!MayChangeBoth(guard, paths))
        return BulkResult::Refused;
    AreaFiles files;
    if (!files.Open(paths))
        return BulkResult::NotOpened;
    Appender appender(files);
    for (int i = 0; i < buffer.GetCount(); ++i) {
        buffer.Select(i);
        MesPrefix p{};
        MemoryStream text;
        if (!buffer.ReadHeader(p) || !buffer.CopyText(text))
            return BulkResult::Failed;
        PlacePrefix(p, appender.Count(), appender.TextEnd());
        le::PutI32(p, kCopy + H::kTextLength, static_cast<std::int32_t>(text.Size()));
        if (!appender.Append(HeaderOf(p), p, text.Bytes().data(), text.Bytes().size())) {
            (void)ShowToolBox("HdrSaveFailed");
            return BulkResult::Failed;
        }
    }
    return BulkResult::Done;
}

}  // namespace basetool

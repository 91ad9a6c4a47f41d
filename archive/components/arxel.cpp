#include "archive/components/arxel.h"

#include <cstdio>
#include <cstring>

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::size_t kMaxNameLength = 255;

bool IsZipFamily(TArcType t)
{
    return t == TArcType::atZip || t == TArcType::atZipExe || t == TArcType::atJar || t == TArcType::atZipMV;
}

}  // namespace

TArxel::TArxel()
{
    m_cmnt_buf_size = 32000;
}

void TArxel::Report(bool is_folder, std::int64_t entry_offset)
{
    if (!MatchesFileSpec(m_entry.name))
        return;
    if (is_folder && !ShowEmptyDirs)
        return;
    if (!is_folder) {
        ++m_count;
        m_total_pack += m_entry.packed_size;
        m_total_unpack += m_entry.unpacked_size;
    }
    m_entry.ratio = CompressionRatio(m_entry.packed_size, m_entry.unpacked_size);
    if (m_mode == 1) {
        if (m_list)
            m_list->push_back(m_entry.name);
        return;
    }
    if (OnReadBegin)
        OnReadBegin(this);
    if (OnRead)
        OnRead(this, static_cast<std::int32_t>(entry_offset), m_count);
    if (OnReadEnd)
        OnReadEnd(this);
}

bool TArxel::StartUp(ArcHandle h)
{
    m_first_entry = true;
    m_read_pos = 0;
    m_header_size = 0;
    const TArcType t = ArcType();
    if (IsZipFamily(t)) {
        const std::uint8_t flags = ZipFlags();
        if ((flags & 0x19) != 0x19 && OnCorruptZipHeader) {
            bool cancel = true;
            OnCorruptZipHeader(this, flags, cancel);
            if (cancel)
                return false;
        }
        m_zip_central = (flags & 8) != 0 && (flags & 1) != 0 && flags != 16;
        if (m_zip_central) {
            ZipEndRecord end;
            end.Read(EndRecord());
            m_read_pos = end.directory_offset;
            m_end_pos = EndOfDirRecord() >= kZipEndSize ? EndOfDirRecord() - kZipEndSize : m_end_pos;
            m_header_size = kZipCentralSize;
        } else {
            m_read_pos = ArchiveStart();
            m_header_size = kZipLocalSize;
            std::uint8_t sig[4];
            if (ReadAt(h, m_read_pos, sig, 4) && GetU32(sig) == kZipSpanSig)
                m_read_pos += 4;
        }
    } else if (t == TArcType::atTar) {
        m_read_pos = ArchiveStart() - 1;
        m_header_size = 512;
    } else if (t == TArcType::atGZip) {
        m_header_size = 10;
    } else if (t == TArcType::atUue) {
        m_header_size = 1;
    } else if (!StartUpMore(h)) {
        return false;
    }
    m_header.assign(m_header_size, 0);
    return true;
}

TArxel::Step TArxel::ZipCentralStep(ArcHandle h)
{
    ZipCentralHeader c;
    c.Read(m_header.data());
    if (c.signature != kZipCentralSig) {
        if (m_first_entry)
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
        return Step::End;
    }
    const std::int64_t next = m_read_pos + c.name_length + c.extra_length + c.comment_length;
    if (c.name_length > kMaxNameLength || next > m_end_pos) {
        ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
        return Step::End;
    }
    std::string raw;
    if (!ReadEntryName(h, c.name_length, raw)) {
        ReportError(ArchiveFile(), ArcMsg::ErrorReading);
        return Step::End;
    }
    m_entry = TArxelEntry{};
    m_entry.name = OemToAnsiIf(raw, TranslateOemChar);
    m_entry.version_made_by = c.version_made_by;
    m_entry.version_needed = c.version_needed;
    m_entry.encrypted = (c.flags & 1) != 0;
    m_entry.method = c.method;
    m_entry.date = DosToDateTime(c.dos_time);
    m_entry.crc = c.crc32;
    m_entry.packed_size = c.packed_size;
    m_entry.unpacked_size = c.unpacked_size;
    m_entry.attributes = c.external_attributes;
    const bool folder = (c.external_attributes & 0x18) != 0;
    m_entry.method_name = folder ? std::string() : MethodName(c.method, c.flags, c.external_attributes);
    if (ArcType() == TArcType::atZipMV) {
        char vol[32];
        std::snprintf(vol, sizeof vol, "PKBACK# %.3d", c.disk_number_start + 1);
        m_entry.volume_name = vol;
    }
    Report(folder, c.local_header_offset);
    m_read_pos = next;
    return Step::Go;
}

TArxel::Step TArxel::ZipLocalStep(ArcHandle h)
{
    const std::int64_t at = m_read_pos - static_cast<std::int64_t>(kZipLocalSize);
    ZipLocalHeader l;
    l.Read(m_header.data());
    if (l.signature != kZipLocalSig) {
        if (m_first_entry)
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
        return Step::End;
    }
    const std::int64_t next = m_read_pos + l.name_length + l.extra_length + static_cast<std::int64_t>(l.packed_size);
    if (l.name_length > kMaxNameLength || next > m_end_pos) {
        ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
        return Step::End;
    }
    std::string raw;
    if (!ReadEntryName(h, l.name_length, raw)) {
        ReportError(ArchiveFile(), ArcMsg::ErrorReading);
        return Step::End;
    }
    m_entry = TArxelEntry{};
    m_entry.name = OemToAnsiIf(raw, TranslateOemChar);
    m_entry.version_needed = l.version_needed;
    m_entry.encrypted = (l.flags & 1) != 0;
    m_entry.method = l.method;
    m_entry.date = DosToDateTime(l.dos_time);
    m_entry.crc = l.crc32;
    m_entry.packed_size = l.packed_size;
    m_entry.unpacked_size = l.unpacked_size;
    m_entry.method_name = MethodName(l.method, l.flags);
    const bool folder = !m_entry.name.empty() && m_entry.name.back() == '\\' && l.unpacked_size == 0;
    if (!m_entry.name.empty())
        Report(folder, at);
    m_read_pos = next;
    return Step::Go;
}

TArxel::Step TArxel::TarStep(ArcHandle h)
{
    (void)h;
    const std::int64_t at = m_read_pos - 512;
    bool zero = true;
    for (std::uint8_t b : m_header)
        zero = zero && b == 0;
    if (zero || !IsTarChecksumValid(m_header.data())) {
        if (m_first_entry && !zero)
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
        return Step::End;
    }
    std::string name(reinterpret_cast<const char*>(m_header.data()), 100);
    name.resize(std::strlen(name.c_str()));
    if (std::memcmp(&m_header[257], "ustar", 5) == 0 && m_header[345] != 0) {
        std::string prefix(reinterpret_cast<const char*>(&m_header[345]), 155);
        prefix.resize(std::strlen(prefix.c_str()));
        name = prefix + "/" + name;
    }
    const std::uint32_t size = OctalToInt(std::string(reinterpret_cast<const char*>(&m_header[124]), 12));
    const std::uint8_t type = m_header[156];
    m_entry = TArxelEntry{};
    m_entry.name = SlashToBackslash(name);
    m_entry.packed_size = size;
    m_entry.unpacked_size = size;
    m_entry.date = UnixTimeToDateTime(OctalToInt(std::string(reinterpret_cast<const char*>(&m_header[136]), 12)));
    m_entry.method_name = MethodName(0);
    const bool folder = type == '5' || (!m_entry.name.empty() && m_entry.name.back() == '\\');
    Report(folder, at);
    m_read_pos += (static_cast<std::int64_t>(size) + 511) / 512 * 512;
    return Step::Go;
}

TArxel::Step TArxel::GzipStep(ArcHandle h)
{
    m_entry = TArxelEntry{};
    const std::uint8_t* hd = m_header.data();
    const std::uint16_t magic = GetU16(hd);
    std::string file = ExtractFileName(ArchiveFile());
    std::string base = file.substr(0, BaseNameLength(file));
    if (magic == 0x8B1F || magic == 0x9E1F) {
        const std::uint8_t flags = hd[3];
        std::int64_t pos = 10;
        if (flags & 4) {
            std::uint8_t xl[2];
            if (ReadAt(h, pos, xl, 2))
                pos += 2 + GetU16(xl);
        }
        if (flags & 8) {
            const std::string stored = ReadZStringAt(h, pos);
            if (!stored.empty())
                base = stored;
        }
        std::uint8_t trailer[8] = {};
        if (ArchiveSize() >= 18)
            (void)ReadAt(h, ArchiveSize() - 8, trailer, 8);
        m_entry.crc = GetU32(trailer);
        m_entry.unpacked_size = GetU32(trailer + 4);
        m_entry.packed_size = ArchiveSize() > pos + 8 ? static_cast<std::uint32_t>(ArchiveSize() - pos - 8) : 0;
        if (m_entry.unpacked_size < m_entry.packed_size)
            m_entry.unpacked_size = m_entry.packed_size;
        m_entry.date = UnixTimeToDateTime(GetU32(hd + 4));
        m_entry.encrypted = (flags & 0x20) != 0;
        m_entry.method = hd[2];
        m_entry.method_name = MethodName(hd[2]);
    } else {
        m_entry.packed_size = m_entry.unpacked_size = ArchiveSize() > 10 ? ArchiveSize() - 10 : 0;
        m_entry.method_name = MethodName(magic == 0x9D1F ? 144 : 0xFFFF, 0, 0, hd[1]);
    }
    m_entry.name = base;
    Report(false, 0);
    return Step::End;
}

TArxel::Step TArxel::UueStep(ArcHandle h)
{
    std::vector<char> buf(32768, 0);
    if (!SeekFile(h, 0, SeekFrom::Begin))
        return Step::End;
    const std::size_t n = ReadFile(h, buf.data(), buf.size());
    for (std::size_t i = 0; i + 6 <= n; ++i) {
        if ((i == 0 || buf[i - 1] == '\n') && std::memcmp(&buf[i], "begin ", 6) == 0) {
            std::size_t p = i + 6;
            while (p < n && buf[p] != ' ' && buf[p] != '\n')
                ++p;
            while (p < n && buf[p] == ' ')
                ++p;
            std::size_t e = p;
            while (e < n && buf[e] != ' ' && buf[e] != '\r' && buf[e] != '\n')
                ++e;
            m_entry = TArxelEntry{};
            m_entry.name = std::string(&buf[p], e - p);
            m_entry.packed_size = m_entry.unpacked_size = ArchiveSize();
            m_entry.date = DosToDateTime(ArchiveDate());
            if (OnReadFile)
                OnReadFile(this, m_entry.name);
            Report(false, 0);
            break;
        }
    }
    return Step::End;
}

TArxel::Step TArxel::EntryStep(ArcHandle h)
{
    const TArcType t = ArcType();
    Step s = Step::End;
    if (IsZipFamily(t))
        s = m_zip_central ? ZipCentralStep(h) : ZipLocalStep(h);
    else if (t == TArcType::atTar)
        s = TarStep(h);
    else if (t == TArcType::atGZip)
        s = GzipStep(h);
    else if (t == TArcType::atUue)
        s = UueStep(h);
    else if (t == TArcType::atLha || t == TArcType::atLhaExe || t == TArcType::atLzh || t == TArcType::atLzhExe)
        s = LhaStep(h);
    else if (t == TArcType::atCab)
        s = CabStep(h);
    else if (t == TArcType::atRar || t == TArcType::atRarExe)
        s = m_rar5 ? Rar5Step(h) : RarStep(h);
    else if (t == TArcType::atArj || t == TArcType::atArjExe)
        s = ArjStep(h);
    else if (t == TArcType::atArc || t == TArcType::atArcExe || t == TArcType::atPak || t == TArcType::atPakExe)
        s = ArcStep(h);
    else if (t == TArcType::atZoo)
        s = ZooStep(h);
    else if (t == TArcType::atHA)
        s = HaStep(h);
    else if (t == TArcType::atBh || t == TArcType::atBhExe)
        s = BhStep(h);
    else if (t == TArcType::atAce || t == TArcType::atAceExe)
        s = AceStep(h);
    m_first_entry = false;
    return s;
}

bool TArxel::Activate()
{
    SetCancel(false);
    m_exclude_spec.clear();
    m_count = 0;
    m_total_pack = 0;
    m_total_unpack = 0;
    if (ArchiveFile().empty() || !FileExists(ArchiveFile())) {
        ReportError(ArchiveFile(), ArcMsg::FileNotFound);
        return false;
    }
    if (!OnRead && m_mode == 0) {
        ReportError(ArchiveFile(), "OnRead", "0", Code(ArcMsg::RequiredEvent));
        return false;
    }
    const TArcType t = ArcType();
    if (t == TArcType::atNA || t == TArcType::atUnknown) {
        ReportError(ArchiveFile(), ArcMsg::UnknownFileType);
        return false;
    }
    if (t == TArcType::atFileOpenErr) {
        ReportError(ArchiveFile(), ArcMsg::FileNotFound);
        return false;
    }
    ArcHandle h = kNoHandle;
    if (!OpenArchiveRead(h, ArchiveFile())) {
        ReportError(ArchiveFile(), ArcMsg::ErrorReading);
        return false;
    }
    bool result = true;
    try {
        if (OnActivate)
            OnActivate(this);
        m_end_pos = ArchiveSize();
        if (StartUp(h)) {
            while (m_header_size > 0 && m_read_pos + static_cast<std::int64_t>(m_header_size) <= m_end_pos &&
                   !GetCancel()) {
                if (static_cast<std::int64_t>(ArchiveSize()) < m_read_pos + static_cast<std::int64_t>(m_header_size))
                    break;
                if (!SeekFile(h, m_read_pos, SeekFrom::Begin))
                    RaiseError(ArchiveFile(), ArcMsg::ErrorReading);
                const std::size_t got = ReadFile(h, m_header.data(), m_header_size);
                if (got < m_header_size)
                    break;
                m_read_pos += static_cast<std::int64_t>(got);
                if (EntryStep(h) == Step::End)
                    break;
            }
        }
        if (OnTotals)
            OnTotals(this, m_total_unpack, m_total_pack, CompressionRatio(m_total_pack, m_total_unpack), m_count);
    } catch (const E_RAISE&) {
        result = false;
    }
    m_file_count = static_cast<std::uint32_t>(m_count);
    (void)CloseFile(h);
    if (OnDeactivate)
        OnDeactivate(this);
    return result;
}

void TArxel::GetFileList(TStringList& list)
{
    const int saved_mode = m_mode;
    m_mode = 1;
    m_list = &list;
    const bool ok = Activate();
    m_mode = saved_mode;
    m_list = nullptr;
    if (!ok)
        list.clear();
}

bool TArxel::ReadWithInternalHandlers()
{
    if (ArchiveFile().empty() || !IsKnownType(ArcType()))
        return false;
    const auto saved_read = OnRead;
    const auto saved_begin = OnReadBegin;
    const auto saved_end = OnReadEnd;
    const auto saved_activate = OnActivate;
    const auto saved_deactivate = OnDeactivate;
    const auto saved_totals = OnTotals;
    OnRead = [](TZipCommon*, std::int32_t, std::int32_t) {};
    OnReadBegin = nullptr;
    OnReadEnd = nullptr;
    OnActivate = nullptr;
    OnDeactivate = nullptr;
    OnTotals = nullptr;
    bool ok = false;
    try {
        ok = Activate();
    } catch (...) {
        ok = false;
    }
    OnRead = saved_read;
    OnReadBegin = saved_begin;
    OnReadEnd = saved_end;
    OnActivate = saved_activate;
    OnDeactivate = saved_deactivate;
    OnTotals = saved_totals;
    return ok;
}

}  // namespace archive

#include "archive/components/arxel.h"

#include "archive/components/arxel_walk.h"
#include "archive/core/arc_error.h"

namespace archive {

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
        ArxelPass pass(*this, h, ArchiveSize());
        pass.read_pos = ArchiveStart() > 0 ? ArchiveStart() - 1 : 0;
        const std::unique_ptr<ArxelWalk> walk = MakeArxelWalk(t);
        if (walk && walk->StartUp(pass)) {
            pass.header.assign(pass.header_size, 0);
            while (pass.header_size > 0 &&
                   pass.read_pos + static_cast<std::int64_t>(pass.header_size) <= pass.end_pos && !GetCancel()) {
                if (static_cast<std::int64_t>(ArchiveSize()) <
                    pass.read_pos + static_cast<std::int64_t>(pass.header_size))
                    break;
                if (!SeekFile(h, pass.read_pos, SeekFrom::Begin))
                    RaiseError(ArchiveFile(), ArcMsg::ErrorReading);
                const std::size_t got = ReadFile(h, pass.header.data(), pass.header_size);
                if (got < pass.header_size)
                    break;
                pass.read_pos += static_cast<std::int64_t>(got);
                const WalkStep step = walk->Step(pass);
                pass.first_entry = false;
                if (step == WalkStep::End)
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

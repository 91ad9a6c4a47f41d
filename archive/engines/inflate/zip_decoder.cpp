#include "archive/engines/inflate/zip_decoder.h"

#include "archive/core/arc_error.h"
#include "archive/core/running_crc.h"

namespace archive {

namespace {

ArcMsg MessageOf(DecodeFailure failure)
{
    switch (failure) {
    case DecodeFailure::UnknownMethod: return ArcMsg::UnsupportedMethod;
    case DecodeFailure::BadBlock:
    case DecodeFailure::BadBlockType: return ArcMsg::BadBlock;
    case DecodeFailure::BadCodes: return ArcMsg::IncompleteCodeSet;
    case DecodeFailure::BadLengths: return ArcMsg::BadLengths;
    case DecodeFailure::BadTree: return ArcMsg::AmbiguousTree;
    case DecodeFailure::TooDeep: return ArcMsg::StackOverflow;
    case DecodeFailure::Truncated: return ArcMsg::ErrorReading;
    case DecodeFailure::TooLong: return ArcMsg::FileSizeDifferent;
    }
    return ArcMsg::BadBlock;
}

}  // namespace

bool DecompressZipEntry(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                        const std::string& file_name, ArcHandle* reopened)
{
    ZipDecoder decoder(extractor, input, output, record, file_name);
    struct Handback
    {
        const ZipDecoder& decoder;
        ArcHandle* slot;
        ~Handback()
        {
            if (slot)
                *slot = decoder.Input();
        }
    } handback{decoder, reopened};
    return decoder.Run();
}

ZipDecoder::ZipDecoder(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                       const std::string& file_name)
    : m_ex(extractor), m_input(input), m_output(output), m_record(record), m_file_name(file_name),
      m_decrypt((record.flags & 1) != 0)
{
}

bool ZipDecoder::Run()
{
    RunningCrc32() = 0xFFFFFFFFu;
    m_ex.m_entry_truncated = false;
    if (m_decrypt)
        m_record.packed_size = m_record.packed_size >= 12 ? m_record.packed_size - 12 : 0;
    m_ex.m_bytes_left_in_entry = m_record.packed_size;
    if (m_record.method == 0)
        return RunStored();
    DecodeJob job;
    job.method = m_record.method;
    job.flags = m_record.flags;
    job.unpacked_size = m_record.unpacked_size;
    (void)DecodeEntry(*this, job);
    return true;
}

bool ZipDecoder::RunStored()
{
    // Stored data is as long as the entry; a size that says otherwise would copy other entries' bytes.
    if (m_record.packed_size != m_record.unpacked_size) {
        m_ex.m_entry_truncated = true;
        m_ex.ReportError(m_file_name, ArcMsg::InconsistentLocalHeader);
        return true;
    }
    // Stored data crosses into the next disks of a spanned set while bytes remain; a disk that gives nothing
    // ends the copy.
    bool result = true;
    std::int64_t left = m_ex.CopyStored(m_input, m_output, m_record, m_file_name, 32);
    while (left > 0 && m_ex.ArcType() == TArcType::atZipMV && !m_ex.GetCancel()) {
        if (!m_ex.GetZipDisk(m_input, m_ex.DiskManager().SpannedDiskNumber() + 1)) {
            m_ex.SetCancel(true);
            result = false;
            break;
        }
        EntryDecodingRecord rest = m_record;
        rest.unpacked_size = static_cast<std::uint32_t>(left);
        const std::int64_t before = left;
        left = m_ex.CopyStored(m_input, m_output, rest, m_file_name, 32);
        if (left == before)
            break;
    }
    if (left > 0 && !m_ex.GetCancel() && !m_ex.m_entry_truncated) {
        m_ex.m_entry_truncated = true;
        m_ex.ReportError(m_file_name, ArcMsg::ErrorReading);
    }
    return result;
}

std::size_t ZipDecoder::ReadInput(std::uint8_t* buffer, std::size_t count)
{
    bool next_disk = false;
    for (;;) {
        const std::int64_t left = m_ex.m_bytes_left_in_entry;
        if (left <= 0)
            return 0;
        const std::size_t want = left < static_cast<std::int64_t>(count) ? static_cast<std::size_t>(left) : count;
        const std::size_t got = m_ex.m_read_block(m_input, nullptr, want, 0, m_decrypt, buffer);
        if (got > 0) {
            m_ex.m_bytes_left_in_entry -= static_cast<std::int64_t>(got);
            return got;
        }
        // A spanned set goes on on the next disk (the one after the disk in the drive); anywhere else the data
        // has ended. A disk that is refused, or gives nothing either, ends the run.
        if (m_ex.ArcType() != TArcType::atZipMV)
            return 0;
        if (next_disk || !m_ex.GetZipDisk(m_input, m_ex.DiskManager().SpannedDiskNumber() + 1)) {
            m_ex.SetCancel(true);
            return 0;
        }
        next_disk = true;
    }
}

void ZipDecoder::WriteOutput(const std::uint8_t* buffer, std::size_t count)
{
    // Written without decryption, so the writer leaves the window's bytes as they are for later matches.
    std::uint8_t* p = const_cast<std::uint8_t*>(buffer);
    if (m_ex.m_decrypt_write(m_output, nullptr, 1, count, 32, false, p) == 0)
        m_ex.RaiseError(m_file_name, ArcMsg::ErrorWriting);
    m_written += count;
    m_ex.m_bytes_left_in_archive -= static_cast<std::int64_t>(count);
    m_ex.Progress(static_cast<std::int64_t>(m_written), m_record.unpacked_size, m_ex.m_total_packed);
}

void ZipDecoder::Report(DecodeFailure failure, bool entry_fails)
{
    if (entry_fails)
        m_ex.m_entry_truncated = true;
    m_ex.ReportError(m_file_name, MessageOf(failure));
    if (failure == DecodeFailure::BadBlockType) {
        // The rest of the entry will not come: its bytes leave the archive's progress at once.
        m_ex.m_bytes_left_in_archive -=
            m_record.unpacked_size > m_written ? static_cast<std::int64_t>(m_record.unpacked_size - m_written) : 0;
        m_ex.Progress(m_record.unpacked_size, m_record.unpacked_size, m_ex.m_total_packed);
    }
}

void ZipDecoder::Raise(DecodeFailure failure)
{
    m_ex.RaiseError(m_file_name, MessageOf(failure));
}

}  // namespace archive

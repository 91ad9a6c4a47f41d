#include "basetool/ziplib/zip_helper.h"

#include <algorithm>
#include <vector>

#include "archive/engines/crc/crc_tables.h"
#include "basetool/ziplib/qb_utils.h"
#include "basetool/ziplib/streams.h"
#include "basetool/ziplib/zdecoder.h"

namespace basetool::ziplib {

namespace {

using archive::deflate::LevelConfig;

// Good length, lazy limit, nice length, chain; lazy at every level, and a match search that stops only at the
// longest match of 258.
constexpr LevelConfig kToolLevels[10] = {
    {8, 16, 258, 32, true},                                                           // 0: not used (level 5)
    {4, 4, 258, 4, true},    {4, 5, 258, 8, true},       {4, 6, 258, 32, true},       // 1 to 3
    {4, 4, 258, 16, true},   {8, 16, 258, 32, true},     {8, 16, 258, 128, true},     // 4 to 6
    {8, 32, 258, 256, true}, {32, 128, 258, 1024, true}, {32, 258, 258, 4096, true},  // 7 to 9
};

constexpr std::size_t kStoreBlock = 8192;

}  // namespace

int LevelOfDeflationOption(TQbZipDeflationOption option)
{
    switch (option) {
    case TQbZipDeflationOption::doNormal: return 5;
    case TQbZipDeflationOption::doMaximum: return 9;
    case TQbZipDeflationOption::doFast: return 3;
    case TQbZipDeflationOption::doSuperFast: return 1;
    default: return 5;
    }
}

const LevelConfig& ToolLevelConfig(int level)
{
    if (level < 1 || level > 9)
        level = 5;
    return kToolLevels[level];
}

TQbZipHelper::TQbZipHelper(TStream& source, TQbZDecoder* encoder, TStream& output)
    : SourceSize(source.Size()), m_source(source), m_encoder(encoder), m_output(output)
{
}

void TQbZipHelper::Compress()
{
    const std::int64_t start = m_output.Position();
    switch (Method) {
    case 0: Store(); break;
    case 8:
    case 11: {
        Deflate(LevelOfDeflationOption(LevelOption));
        if (Method == 11 && m_output_size >= m_taken) {
            // Deflating did not pay: the entry is written again as it is, over what deflate wrote.
            if (m_encoder) {
                m_output.SetPosition(start - static_cast<std::int64_t>(TQbZDecoder::kHeaderSize));
                m_encoder->WriteHeader();
            } else {
                m_output.SetPosition(start);
            }
            m_crc = 0xFFFFFFFFu;
            m_taken = 0;
            m_output_size = 0;
            m_file_type = archive::kFileTypeUnknown;
            Method = 0;
            Store();
            m_output.SetSize(m_output.Position());
        } else {
            Method = 8;
        }
        break;
    }
    default: throw EQbZipUnsupported();
    }
    m_crc = ~m_crc;
}

void TQbZipHelper::Store()
{
    m_source.SetPosition(0);
    std::vector<std::uint8_t> block(kStoreBlock);
    std::int64_t left = SourceSize;
    while (left > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(left, kStoreBlock));
        const std::size_t got = m_source.Read(block.data(), want);
        if (got == 0)
            break;
        archive::Crc32Update(block.data(), got, m_crc);
        left -= static_cast<std::int64_t>(got);
        m_taken += static_cast<std::int64_t>(got);
        Write(block.data(), got);
        Progress(m_taken);
        if (m_cancel)
            throw EQbUserAbort();
    }
}

void TQbZipHelper::Deflate(int level)
{
    archive::DeflateJob job;
    job.level = level < 1 || level > 9 ? 5 : level;
    job.config = &ToolLevelConfig(job.level);
    job.bytes_to_read = SourceSize;
    job.internal_attributes = &m_file_type;
    job.cancel = &m_cancel;
    const archive::DeflateOutcome outcome = archive::DeflateFile(*this, job);
    if (outcome.result == archive::DeflateResult::Cancelled)
        throw EQbUserAbort();
    if (outcome.result == archive::DeflateResult::InternalFault)
        throw Exception("The deflate encoder met a state it cannot code");
    if (job.compressed_size == 0) {
        // Nothing to code still takes a stream: one final block of the fixed codes, holding only its end.
        static const std::uint8_t kEmptyStream[2] = {0x03, 0x00};
        WriteArchive(kEmptyStream, sizeof kEmptyStream);
    }
}

std::size_t TQbZipHelper::ReadSource(std::uint8_t* buffer, std::size_t count)
{
    const std::size_t got = m_source.Read(buffer, count);
    archive::Crc32Update(buffer, got, m_crc);
    m_taken += static_cast<std::int64_t>(got);
    return got;
}

void TQbZipHelper::WriteArchive(const std::uint8_t* buffer, std::size_t count)
{
    Write(buffer, count);
}

void TQbZipHelper::ReportProgress(std::int64_t done, std::int64_t total)
{
    (void)total;
    Progress(done);
}

void TQbZipHelper::Write(const std::uint8_t* buffer, std::size_t count)
{
    if (count == 0)
        return;
    std::size_t written = 0;
    if (m_encoder) {
        std::vector<std::uint8_t> coded(buffer, buffer + count);
        m_encoder->EncodeBuffer(coded.data(), coded.size());
        written = m_output.Write(coded.data(), coded.size());
    } else {
        written = m_output.Write(buffer, count);
    }
    if (written != count)
        throw EQbZipStreamFull();
    m_output_size += static_cast<std::int64_t>(count);
}

// After a read: when the bytes taken are a whole number of kilobytes or all of the source, and the percentage
// moved.
void TQbZipHelper::Progress(std::int64_t done)
{
    if (done % 1024 != 0 && done != SourceSize)
        return;
    if (m_progress.Report(done, SourceSize, OnProgress))
        m_cancel = true;
}

}  // namespace basetool::ziplib

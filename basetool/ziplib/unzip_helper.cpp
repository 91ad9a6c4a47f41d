#include "basetool/ziplib/unzip_helper.h"

#include <algorithm>
#include <memory>

#include "archive/engines/crc/crc_tables.h"
#include "basetool/ziplib/qb_exceptions.h"
#include "basetool/ziplib/qb_utils.h"
#include "basetool/ziplib/streams.h"
#include "basetool/ziplib/window_streams.h"
#include "basetool/ziplib/zdecoder.h"

namespace basetool::ziplib {

using archive::DecodeFailure;

namespace {

constexpr std::size_t kStoreBlock = 4096;

}  // namespace

TQbUnzipHelper::TQbUnzipHelper(TStream& archive_stream, TQbZDecoder* decoder, TStream& target)
    : CompressedSize(archive_stream.Size()), m_archive(archive_stream), m_decoder(decoder), m_target(target)
{
}

std::uint32_t TQbUnzipHelper::Execute()
{
    m_crc = 0xFFFFFFFFu;
    m_sent = 0;
    m_progress.Reset();
    m_left = CompressedSize;
    if (m_decoder) {
        m_decoder->CheckHeader();
        m_left -= static_cast<std::int64_t>(TQbZDecoder::kHeaderSize);
    }
    if (Method != 0 && Method != 1 && (Method < 2 || Method > 6) && Method != 8)
        throw EQbZipInvalidMethod();
    // The older methods write through a window stream over the target.
    std::unique_ptr<TqbSlidingWindowStream> window;
    if (Method >= 2 && Method <= 6)
        window = std::make_unique<TqbSlidingWindowStream>(m_target);
    m_output = window ? static_cast<TStream*>(window.get()) : &m_target;
    if (Method == 0) {
        Store();
    } else {
        archive::DecodeJob job;
        job.method = Method;
        job.flags = static_cast<std::uint16_t>((DictionarySize == 8192 ? 2 : 0) | (TreeCount == 3 ? 4 : 0));
        job.unpacked_size = static_cast<std::uint32_t>(std::clamp<std::int64_t>(UncompressedSize, 0, UINT32_MAX));
        job.max_lit_codes = 286;
        job.max_dist_codes = 30;
        (void)archive::DecodeEntry(*this, job);
    }
    if (window)
        window->Close();
    return ~m_crc;
}

void TQbUnzipHelper::Store()
{
    std::uint8_t block[kStoreBlock];
    while (m_left > 0) {
        const std::size_t got = ReadInput(block, sizeof block);
        if (got == 0)
            break;
        if (m_sent + static_cast<std::int64_t>(got) > UncompressedSize)
            throw EQbZipInflateBlock();
        WriteOutput(block, got);
    }
}

std::size_t TQbUnzipHelper::ReadInput(std::uint8_t* buffer, std::size_t count)
{
    if (m_left <= 0)
        return 0;
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(m_left, count));
    const std::size_t got = m_archive.Read(buffer, want);
    if (got == 0)
        throw EQbReadError();
    m_left -= static_cast<std::int64_t>(got);
    if (m_decoder)
        m_decoder->DecodeBuffer(buffer, got);
    return got;
}

void TQbUnzipHelper::WriteOutput(const std::uint8_t* buffer, std::size_t count)
{
    m_output->WriteBuffer(buffer, count);
    archive::Crc32Update(buffer, count, m_crc);
    m_sent += static_cast<std::int64_t>(count);
    if (m_progress.Report(m_sent, UncompressedSize, OnProgress))
        throw EQbUserAbort();
}

void TQbUnzipHelper::Report(DecodeFailure failure, bool entry_fails)
{
    (void)entry_fails;
    Raise(failure);
}

void TQbUnzipHelper::Raise(DecodeFailure failure)
{
    switch (failure) {
    case DecodeFailure::UnknownMethod: throw EQbZipInvalidMethod();
    case DecodeFailure::Truncated: throw EQbReadError();
    default: throw EQbZipInflateBlock();
    }
}

}  // namespace basetool::ziplib

#pragma once
// The decompressor of one entry: reads the entry's packed bytes from the archive stream (which runs on through
// the volumes of a spanned set), decrypts them when a decoder is given, decodes them by the entry's method
// through the shared decoders, writes the result to the target (methods 2 to 6 through a sliding window stream)
// and returns the CRC-32 of what it wrote. Nothing beyond the entry's size is written.

#include <cstdint>
#include <functional>
#include <vector>

#include "archive/engines/inflate/decode_channel.h"
#include "basetool/ziplib/qb_utils.h"

namespace basetool::ziplib {

class TQbZDecoder;
class TStream;

class TQbUnzipHelper : private archive::DecodeChannel
{
public:
    using ProgressEvent = std::function<void(std::uint8_t percent, bool& abort)>;

    TQbUnzipHelper(TStream& archive_stream, TQbZDecoder* decoder, TStream& target);

    // Decodes the whole entry; the CRC-32 of the bytes written. Failures raise EQbZipInvalidMethod,
    // EQbZipInflateBlock, EQbReadError, EQbUserAbort and the decoder's EQbZipInvalidPassword.
    std::uint32_t Execute();
    std::int64_t BytesWritten() const { return m_sent; }

    std::int64_t CompressedSize = 0;  // the entry's data, encryption header included
    std::int64_t UncompressedSize = 0;
    std::uint16_t Method = 8;
    std::int32_t DictionarySize = 4096;  // implode: 4 KB or 8 KB
    std::int32_t TreeCount = 2;          // implode: 2 or 3 Shannon-Fano trees
    ProgressEvent OnProgress;

private:
    std::size_t ReadInput(std::uint8_t* buffer, std::size_t count) override;
    void WriteOutput(const std::uint8_t* buffer, std::size_t count) override;
    bool Cancelled() override { return false; }
    void Report(archive::DecodeFailure failure, bool entry_fails) override;
    void Raise(archive::DecodeFailure failure) override;

    void Store();

    TStream& m_archive;
    TQbZDecoder* m_decoder;
    TStream& m_target;
    TStream* m_output = nullptr;
    std::int64_t m_left = 0;  // packed bytes still to read
    std::int64_t m_sent = 0;  // bytes written
    std::uint32_t m_crc = 0xFFFFFFFFu;
    QbPercentReporter m_progress;
};

}  // namespace basetool::ziplib

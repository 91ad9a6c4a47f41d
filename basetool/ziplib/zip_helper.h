#pragma once
// The compressor of one entry: the source stream becomes stored data (method 0) or a raw Deflate stream
// (method 8), or deflated data that falls back to stored when it does not come out smaller (method 11), with the
// CRC-32 of the source, optional traditional encryption of every byte written, progress and user abort. The
// encoder is the shared deflate engine, run lazily at every level with this library's own search effort.

#include <cstdint>
#include <functional>

#include "archive/engines/deflate/deflate_channel.h"
#include "basetool/ziplib/qb_types.h"
#include "basetool/ziplib/qb_utils.h"

namespace basetool::ziplib {

class TQbZDecoder;
class TStream;

// The deflate level of a deflation option: doNormal 5, doMaximum 9, doFast 3, doSuperFast 1, else 5.
int LevelOfDeflationOption(TQbZipDeflationOption option);
// The search effort of a level 1 to 9 (others are taken as 5): lazy matching throughout, no early stop below
// the longest match.
const archive::deflate::LevelConfig& ToolLevelConfig(int level);

class TQbZipHelper : private archive::DeflateChannel
{
public:
    using ProgressEvent = std::function<void(std::uint8_t percent, bool& abort)>;

    // The source is read from its position (from 0 for store); the output is written at its position.
    TQbZipHelper(TStream& source, TQbZDecoder* encoder, TStream& output);

    // Runs store or deflate by Method; any other method raises EQbZipUnsupported. A write that fails raises
    // EQbZipStreamFull, an abort EQbUserAbort.
    void Compress();

    std::int64_t SourceSize = 0;  // bytes to take; the source's size at creation
    std::uint16_t Method = 8;     // 0 store, 8 deflate, 11 deflate unless store is not larger
    TQbZipDeflationOption LevelOption = TQbZipDeflationOption::doNormal;
    ProgressEvent OnProgress;

    std::uint32_t Crc32() const { return m_crc; }
    std::int64_t BytesTaken() const { return m_taken; }
    std::int64_t OutputSize() const { return m_output_size; }  // without the encryption header
    std::uint16_t MethodUsed() const { return Method; }
    bool IsText() const { return m_file_type == archive::kFileTypeText; }

private:
    std::size_t ReadSource(std::uint8_t* buffer, std::size_t count) override;
    void WriteArchive(const std::uint8_t* buffer, std::size_t count) override;
    void ReportProgress(std::int64_t done, std::int64_t total) override;

    void Store();
    void Deflate(int level);
    void Write(const std::uint8_t* buffer, std::size_t count);
    void Progress(std::int64_t done);

    TStream& m_source;
    TQbZDecoder* m_encoder;
    TStream& m_output;
    std::uint32_t m_crc = 0xFFFFFFFFu;
    std::int64_t m_taken = 0;
    std::int64_t m_output_size = 0;
    std::uint16_t m_file_type = archive::kFileTypeUnknown;
    QbPercentReporter m_progress;
    bool m_cancel = false;
};

}  // namespace basetool::ziplib

#pragma once
// What the deflate engine needs of the component that runs it: the block reader (which keeps the entry's
// running CRC-32), the encrypting writer, the cancel flag and the progress step; and the entry fields the
// engine reads and writes.

#include <cstddef>
#include <cstdint>

namespace archive {

class DeflateChannel
{
public:
    virtual ~DeflateChannel() = default;
    // Reads up to count bytes of the source into buffer; 0 at its end.
    virtual std::size_t ReadSource(std::uint8_t* buffer, std::size_t count) = 0;
    // Writes count bytes into the archive; the buffer is the engine's and is not changed. A write that
    // fails throws; the engine does not catch it.
    virtual void WriteArchive(const std::uint8_t* buffer, std::size_t count) = 0;
    // After every read: bytes of this file read so far, and the file's total.
    virtual void ReportProgress(std::int64_t done, std::int64_t total) = 0;
};

// Internal-attribute values of a ZIP central record: the engine classifies an entry whose value is unknown.
constexpr std::uint16_t kFileTypeBinary = 0;
constexpr std::uint16_t kFileTypeText = 1;
constexpr std::uint16_t kFileTypeUnknown = 2;

namespace deflate {

// Search effort of one compression level.
struct LevelConfig
{
    unsigned good_length;  // a previous match this long quarters the chain walk
    unsigned max_lazy;     // lazy matching: no new search after a match this long; greedy: insertion limit
    unsigned nice_length;  // a match this long ends the walk
    unsigned max_chain;    // chain entries tried at most
    bool lazy;             // a match waits for the next position's (else the longest match is taken at once)
};

}  // namespace deflate

struct DeflateJob
{
    int level = 7;                                 // 1 to 9
    const deflate::LevelConfig* config = nullptr;  // the caller's own effort for the level; none: the engine's
    std::int64_t bytes_to_read = 0;                // the file's size; the engine lowers it by every read
    std::uint32_t compressed_size = 0;             // bytes written for the entry (set to 0 at the start)
    std::uint16_t* internal_attributes = nullptr;  // classified when it holds kFileTypeUnknown
    std::uint16_t* method = nullptr;               // set to 0 when the entry is written stored, without framing;
                                                   // none: the output is always a deflate stream
    const bool* cancel = nullptr;                  // asked in every loop; none means never cancelled
};

enum class DeflateResult {
    Done,           // the stream is complete
    Cancelled,      // stopped early: what was tallied is flushed, the entry is not whole
    InternalFault,  // the encoder met a state it must never reach: the output is not a sound stream
};

struct DeflateOutcome
{
    DeflateResult result = DeflateResult::Done;
    std::uint32_t compressed_length = 0;  // as counted by the block builder, in bytes
};

// Compresses the source from its current position into a raw Deflate stream (RFC 1951) until
// job.bytes_to_read is consumed, the source ends or the job is cancelled. A source that yields nothing on
// the first read writes nothing and returns a length of 0.
[[nodiscard]] DeflateOutcome DeflateFile(DeflateChannel& channel, DeflateJob& job);

}  // namespace archive

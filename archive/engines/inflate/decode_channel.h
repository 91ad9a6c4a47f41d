#pragma once
// What the decoders of the ZIP methods (shrink, reduce, implode, deflate) need of the component that runs them:
// the entry's packed bytes (already decrypted), a place for the decoded bytes (which keeps the CRC), the cancel
// flag, and an ear for failures of the data. The component maps each failure kind to its own message.

#include <cstddef>
#include <cstdint>

namespace archive {

enum class DecodeFailure {
    UnknownMethod,  // no decoder for the method
    BadBlock,       // a block that breaks the method's rules (a stored length, a fixed code, a shrink escape)
    BadBlockType,   // a deflate block of the reserved type 3
    BadCodes,       // a code table that cannot be built, or a code of a dynamic block that is not in it
    BadLengths,     // a dynamic block announcing more codes than the format has
    BadTree,        // an implode tree that cannot be built or walked
    TooDeep,        // a shrink string longer than the code table
    Truncated,      // the packed data ended before the entry was whole
    TooLong,        // the data decodes to more bytes than the entry's size
};

class DecodeChannel
{
public:
    virtual ~DecodeChannel() = default;
    // Reads up to count packed bytes into buffer; 0 when the entry's data has ended (or could not go on).
    virtual std::size_t ReadInput(std::uint8_t* buffer, std::size_t count) = 0;
    // Takes count decoded bytes; the buffer is the engine's window and must not be changed. A write that fails
    // throws; the engine does not catch it.
    virtual void WriteOutput(const std::uint8_t* buffer, std::size_t count) = 0;
    // Asked between blocks and codes; once true the engine ends the entry as a cancelled one.
    virtual bool Cancelled() = 0;
    // A failure the engine notes and goes on from (or ends the entry after, when entry_fails says so).
    virtual void Report(DecodeFailure failure, bool entry_fails) = 0;
    // A failure that ends the entry: throws, or returns when the run is cancelled, and the engine then stops.
    virtual void Raise(DecodeFailure failure) = 0;
};

struct DecodeJob
{
    std::uint32_t method = 8;         // 1 shrink, 2 to 5 reduce, 6 implode, 8 deflate
    std::uint16_t flags = 0;          // implode: bit 1 the 8 KB window, bit 2 the literal tree
    std::uint32_t unpacked_size = 0;  // nothing beyond it is written
    unsigned max_lit_codes = 288;     // a dynamic block announcing more literal/length codes is refused
    unsigned max_dist_codes = 32;     // likewise for distance codes
};

enum class DecodeResult {
    Done,       // the data decoded to its end (the CRC, kept by the channel, still says whether it is sound)
    Cancelled,  // stopped by the cancel flag, or by a failure raised while cancelled
    Failed,     // a failure that fails the entry was reported
};

// Decodes one entry's packed data through the channel. The decoders' windows start zero-filled, and no
// back-reference of a deflate stream reaches in front of the entry's first byte.
[[nodiscard]] DecodeResult DecodeEntry(DecodeChannel& channel, const DecodeJob& job);

}  // namespace archive

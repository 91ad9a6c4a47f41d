// Reduce decoding (methods 2 to 5): follower sets, then the expansion of runs behind the escape byte 144.
#include "archive/engines/inflate/entry_decoder.h"

#include <vector>

namespace archive {

namespace {

constexpr std::uint8_t kDle = 144;

unsigned IndexBits(unsigned n)
{
    if (n <= 2)
        return 1;
    if (n <= 4)
        return 2;
    if (n <= 8)
        return 3;
    if (n <= 16)
        return 4;
    if (n <= 32)
        return 5;
    return 6;
}

}  // namespace

void EntryDecoder::Unreduce()
{
    const unsigned factor = m_job.method - 1;
    static const unsigned kMask[5] = {0, 127, 63, 31, 15};
    const unsigned len_mask = kMask[factor];

    std::uint8_t followers[256][32] = {};
    std::uint8_t counts[256] = {};
    for (int j = 255; j >= 0; --j) {
        unsigned n = 0;
        if (!GetBits(6, n)) {
            MarkTruncated();
            return;
        }
        // A set holds 32 bytes; a larger count cannot come from a sound encoder.
        if (n > 32)
            m_channel.Raise(DecodeFailure::BadBlock);
        counts[j] = static_cast<std::uint8_t>(n);
        for (unsigned k = 0; k < n; ++k) {
            unsigned b = 0;
            if (!GetBits(8, b)) {
                MarkTruncated();
                return;
            }
            followers[j][k] = static_cast<std::uint8_t>(b);
        }
    }

    std::vector<std::uint8_t> ring(4096, 0);
    unsigned pos = 0;
    auto emit = [&](std::uint8_t b) {
        ring[pos] = b;
        pos = (pos + 1) & 4095;
        PutByte(b);
    };
    int state = 0;
    unsigned v = 0;
    unsigned length = 0;
    std::uint8_t last = 0;
    while (TotalOut() < m_job.unpacked_size) {
        if (Cancelled()) {
            m_cancelled = true;
            return;
        }
        unsigned c = 0;
        if (counts[last] == 0) {
            if (!GetBits(8, c))
                break;
        } else {
            unsigned bit = 0;
            if (!GetBits(1, bit))
                break;
            if (bit) {
                if (!GetBits(8, c))
                    break;
            } else {
                unsigned index = 0;
                if (!GetBits(IndexBits(counts[last]), index))
                    break;
                if (index >= counts[last])
                    m_channel.Raise(DecodeFailure::BadBlock);
                c = followers[last][index];
            }
        }
        last = static_cast<std::uint8_t>(c);
        switch (state) {
        case 0:
            if (c == kDle)
                state = 1;
            else
                emit(static_cast<std::uint8_t>(c));
            break;
        case 1:
            if (c == 0) {
                emit(kDle);
                state = 0;
            } else {
                v = c;
                length = c & len_mask;
                state = length == len_mask ? 2 : 3;
            }
            break;
        case 2:
            length += c;
            state = 3;
            break;
        default: {
            const unsigned distance = ((v >> (8 - factor)) << 8) + c + 1;
            unsigned src = (pos - distance) & 4095;
            for (unsigned i = 0; i < length + 3 && TotalOut() < m_job.unpacked_size; ++i) {
                emit(ring[src]);
                src = (src + 1) & 4095;
            }
            state = 0;
            break;
        }
        }
    }
    if (TotalOut() < m_job.unpacked_size)
        MarkTruncated();
}

}  // namespace archive

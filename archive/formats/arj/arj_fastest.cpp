#include "archive/formats/arj/arj_fastest.h"

#include "archive/engines/entry_io.h"
#include "archive/engines/lzh/msb_bits.h"

namespace archive {

namespace {

constexpr std::size_t kRing = 32768;
constexpr unsigned kMinMatch = 3;
constexpr unsigned kLengthMaxOnes = 7;  // length prefix: up to 7 one bits
constexpr unsigned kPositionStart = 9;  // position widths 9 to 13
constexpr unsigned kPositionStop = 13;

// A value of n one bits (stopping at a 0, at most max_ones of them) and then start + n further bits; the ones
// add 2^start, 2^(start+1)... to it.
unsigned PrefixedValue(MsbBits& bits, unsigned start, unsigned stop)
{
    unsigned plus = 0;
    unsigned power = 1u << start;
    unsigned width = start;
    for (; width < stop; ++width) {
        if (bits.Get(1) == 0)
            break;
        plus += power;
        power <<= 1;
    }
    return plus + bits.Get(width);
}

}  // namespace

void DecodeArjFastest(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                      const std::string& name, bool decrypt)
{
    EntryInput in(extractor, input, decrypt, name);
    EntryOutput out(extractor, output, record.unpacked_size, 32, name);
    MsbBits bits(in);
    OutputRing ring(out, kRing);
    while (ring.Produced() < record.unpacked_size && !out.Failed() && !extractor.GetCancel()) {
        const unsigned c = PrefixedValue(bits, 0, kLengthMaxOnes);
        if (c == 0) {
            ring.Put(static_cast<std::uint8_t>(bits.Get(8)));
        } else if (!ring.Copy(PrefixedValue(bits, kPositionStart, kPositionStop) + 1u, c - 1 + kMinMatch)) {
            out.Fail(ArcMsg::BadBlock);
            break;
        }
        if (bits.Overrun()) {
            in.Truncated();
            break;
        }
    }
    ring.Finish();
}

}  // namespace archive

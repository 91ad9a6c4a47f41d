#include "archive/engines/lzh/lzh_decoder.h"

#include "archive/engines/entry_io.h"
#include "archive/engines/lzh/lzh_table.h"
#include "archive/engines/lzh/msb_bits.h"

namespace archive {

namespace {

constexpr unsigned kLiterals = 256;
constexpr unsigned kMinMatch = 3;
constexpr unsigned kCodes = kLiterals + 256 - kMinMatch + 1;  // 510: literals and lengths 3 to 256
constexpr unsigned kCodeBits = 9;                             // width of the count of literal/length lengths
constexpr unsigned kLengthCodes = 19;                         // codes of the code-length code
constexpr unsigned kLengthCodeBits = 5;
constexpr unsigned kLengthSpecial = 3;  // after this many code-length lengths, a 2-bit count of zeros
constexpr unsigned kLiteralTableBits = 12;
constexpr unsigned kSmallTableBits = 8;
constexpr unsigned kMaxLength = 16;
constexpr unsigned kMaxSmallCodes = 20;  // the code-length code and the position codes of every variant

class StaticDecoder
{
public:
    StaticDecoder(TUnBase& ex, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                  const std::string& name, const LzhDecoderParams& params)
        : m_ex(ex), m_record(record), m_params(params), m_in(ex, input, params.decrypt, name),
          m_out(ex, output, record.unpacked_size, params.crc_width, name), m_bits(m_in),
          m_literal(kCodes, kLiteralTableBits), m_lengths_table(kLengthCodes, kSmallTableBits),
          m_position(params.positions, kSmallTableBits)
    {
    }

    void Run();

private:
    bool ReadBlockHeader();
    bool ReadSmallLengths(LzhTable& table, unsigned count_limit, unsigned count_bits, int special);
    bool ReadLiteralLengths();
    bool Damaged(ArcMsg code)
    {
        m_out.Fail(code);
        return false;
    }

    TUnBase& m_ex;
    const EntryDecodingRecord& m_record;
    LzhDecoderParams m_params;
    EntryInput m_in;
    EntryOutput m_out;
    MsbBits m_bits;
    LzhTable m_literal;
    LzhTable m_lengths_table;
    LzhTable m_position;
    unsigned m_block_left = 0;
};

bool StaticDecoder::ReadSmallLengths(LzhTable& table, unsigned count_limit, unsigned count_bits, int special)
{
    const unsigned n = m_bits.Get(count_bits);
    if (n == 0) {
        const unsigned only = m_bits.Get(count_bits);
        if (only >= count_limit)
            return Damaged(ArcMsg::BadHuffmanCode);
        table.Single(only);
        return true;
    }
    if (n > count_limit || count_limit > kMaxSmallCodes)
        return Damaged(ArcMsg::BadHuffmanCode);
    std::uint8_t lengths[kMaxSmallCodes] = {};
    unsigned i = 0;
    while (i < n) {
        unsigned c = m_bits.Peek(3);
        if (c == 7) {
            // One more for every further 1 bit.
            const unsigned rest = m_bits.Peek(16);
            unsigned mask = 1u << 12;
            while ((rest & mask) != 0 && c <= kMaxLength) {
                mask >>= 1;
                ++c;
            }
            if (c > kMaxLength)
                return Damaged(ArcMsg::BadHuffmanCode);
        }
        m_bits.Drop(c < 7 ? 3 : c - 3);
        lengths[i++] = static_cast<std::uint8_t>(c);
        if (static_cast<int>(i) == special) {
            for (unsigned zeros = m_bits.Get(2); zeros > 0; --zeros) {
                if (i >= count_limit)
                    return Damaged(ArcMsg::BadHuffmanCode);
                lengths[i++] = 0;
            }
        }
    }
    if (!table.Build(lengths))
        return Damaged(ArcMsg::BadHuffmanCode);
    return true;
}

bool StaticDecoder::ReadLiteralLengths()
{
    const unsigned n = m_bits.Get(kCodeBits);
    if (n == 0) {
        const unsigned only = m_bits.Get(kCodeBits);
        if (only >= kCodes)
            return Damaged(ArcMsg::BadHuffmanCode);
        m_literal.Single(only);
        return true;
    }
    if (n > kCodes)
        return Damaged(ArcMsg::BadHuffmanCode);
    std::uint8_t lengths[kCodes] = {};
    unsigned i = 0;
    while (i < n) {
        const unsigned c = m_lengths_table.Decode(m_bits);
        if (c >= kLengthCodes)
            return Damaged(ArcMsg::BadHuffmanCode);
        if (c > 2) {
            lengths[i++] = static_cast<std::uint8_t>(c - 2);
            continue;
        }
        const unsigned zeros = c == 0 ? 1 : c == 1 ? m_bits.Get(4) + 3 : m_bits.Get(9) + 20;
        if (i + zeros > kCodes)
            return Damaged(ArcMsg::BadHuffmanCode);
        i += zeros;  // the lengths are zero already
    }
    if (!m_literal.Build(lengths))
        return Damaged(ArcMsg::BadHuffmanCode);
    return true;
}

bool StaticDecoder::ReadBlockHeader()
{
    m_block_left = m_bits.Get(16);
    if (m_bits.Overrun()) {
        m_in.Truncated();
        return false;
    }
    // A block of no codes before the entry is whole: the data cannot go on.
    if (m_block_left == 0)
        return Damaged(ArcMsg::BadBlock);
    return ReadSmallLengths(m_lengths_table, kLengthCodes, kLengthCodeBits, static_cast<int>(kLengthSpecial)) &&
           ReadLiteralLengths() && ReadSmallLengths(m_position, m_params.positions, m_params.position_bits, -1);
}

void StaticDecoder::Run()
{
    OutputRing ring(m_out, m_params.ring_size);
    const std::uint64_t size = m_record.unpacked_size;
    while (ring.Produced() < size && !m_out.Failed()) {
        if (m_ex.GetCancel())
            break;
        if (m_block_left == 0 && !ReadBlockHeader())
            break;
        --m_block_left;
        const unsigned c = m_literal.Decode(m_bits);
        if (c >= kCodes) {
            Damaged(ArcMsg::BadHuffmanCode);
            break;
        }
        if (c < kLiterals) {
            ring.Put(static_cast<std::uint8_t>(c));
        } else {
            const unsigned length = c - (kLiterals - kMinMatch);
            unsigned p = m_position.Decode(m_bits);
            if (p >= m_params.positions) {
                Damaged(ArcMsg::BadHuffmanCode);
                break;
            }
            if (p != 0)
                p = (1u << (p - 1)) + m_bits.Get(p - 1);
            if (!ring.Copy(p + 1u, length)) {
                Damaged(ArcMsg::BadBlock);
                break;
            }
        }
        if (m_bits.Overrun()) {
            m_in.Truncated();
            break;
        }
    }
    ring.Finish();
}

}  // namespace

LzhDecoderParams LzhInitDecoder(int crc_width, unsigned positions_minus_1, unsigned position_bits, unsigned variant)
{
    LzhDecoderParams p;
    p.crc_width = crc_width;
    p.positions = positions_minus_1 + 1;
    p.position_bits = position_bits;
    p.decrypt = variant == 1 || variant == 2;
    p.ring_size = variant < 5 ? 26624 : 32768;
    return p;
}

void LzhDecodeStatic(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                     const std::string& name, const LzhDecoderParams& params)
{
    StaticDecoder decoder(extractor, input, output, record, name, params);
    decoder.Run();
}

}  // namespace archive

#include "archive/formats/zoo/zoo_lzw.h"

#include <vector>

#include "archive/engines/entry_io.h"

namespace archive {

namespace {

constexpr unsigned kClear = 256;
constexpr unsigned kEnd = 257;
constexpr unsigned kFirstFree = 258;
constexpr unsigned kInitBits = 9;
constexpr unsigned kMaxBits = 13;
constexpr unsigned kTableSize = 1u << kMaxBits;  // 8192 codes
constexpr std::size_t kMaxString = 2005;

// Codes least significant bit first.
class LsbCodes
{
public:
    explicit LsbCodes(EntryInput& in) : m_in(in) {}
    bool Next(unsigned bits, unsigned& code)
    {
        while (m_count < bits) {
            std::uint8_t b = 0;
            if (!m_in.Byte(b))
                return false;
            m_buf |= static_cast<std::uint32_t>(b) << m_count;
            m_count += 8;
        }
        code = m_buf & ((1u << bits) - 1);
        m_buf >>= bits;
        m_count -= bits;
        return true;
    }

private:
    EntryInput& m_in;
    std::uint32_t m_buf = 0;
    unsigned m_count = 0;
};

}  // namespace

void DecodeZooLzw(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                  const std::string& name)
{
    EntryInput in(extractor, input, false, name);
    EntryOutput out(extractor, output, record.unpacked_size, 16, name);
    ByteSink sink(out, 4096);
    LsbCodes codes(in);
    std::vector<std::uint16_t> prefix(kTableSize, 0);
    std::vector<std::uint8_t> suffix(kTableSize, 0);
    std::vector<std::uint8_t> stack(kMaxString + 1);
    unsigned bits = kInitBits;
    unsigned max_code = 1u << kInitBits;
    unsigned free_code = kFirstFree;
    int old_code = -1;  // none: the data starts, or has just been cleared
    std::uint8_t fin = 0;
    for (;;) {
        if (extractor.GetCancel() || out.Failed())
            break;
        unsigned code = 0;
        if (!codes.Next(bits, code)) {
            // The data ends without its end code.
            in.Truncated();
            break;
        }
        if (code == kEnd)
            break;
        if (code == kClear) {
            bits = kInitBits;
            max_code = 1u << kInitBits;
            free_code = kFirstFree;
            old_code = -1;
            continue;
        }
        if (old_code < 0) {
            // After a clear the next code is a byte of its own.
            if (code >= 256) {
                out.Fail(ArcMsg::BadBlock);
                break;
            }
            fin = static_cast<std::uint8_t>(code);
            sink.Put(fin);
            old_code = static_cast<int>(code);
            continue;
        }
        const unsigned in_code = code;
        std::size_t sp = 0;
        if (code > free_code) {
            out.Fail(ArcMsg::BadBlock);
            break;
        }
        if (code == free_code) {
            // The code being defined: the previous string and its own first byte.
            stack[sp++] = fin;
            code = static_cast<unsigned>(old_code);
        }
        while (code >= 256 && sp < kMaxString) {
            stack[sp++] = suffix[code];
            code = prefix[code];
        }
        if (code >= 256) {
            out.Fail(ArcMsg::StackOverflow);
            break;
        }
        fin = static_cast<std::uint8_t>(code);
        sink.Put(fin);
        while (sp > 0)
            sink.Put(stack[--sp]);
        if (free_code >= kTableSize) {
            // The table is full and the writer did not clear it.
            out.Fail(ArcMsg::BadBlock);
            break;
        }
        prefix[free_code] = static_cast<std::uint16_t>(old_code);
        suffix[free_code] = fin;
        if (++free_code >= max_code && bits < kMaxBits) {
            ++bits;
            max_code <<= 1;
        }
        old_code = static_cast<int>(in_code);
    }
    sink.Flush();
}

}  // namespace archive

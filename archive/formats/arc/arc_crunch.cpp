#include "archive/formats/arc/arc_crunch.h"

#include <vector>

namespace archive {

namespace {

constexpr unsigned kTableSize = 4096;
constexpr std::uint16_t kNoPredecessor = 0xFFFF;
constexpr unsigned kProbeStep = 101;
constexpr std::size_t kMaxString = 4095;

class StringTable
{
public:
    explicit StringTable(ArcCrunchHash hash) : m_hash(hash)
    {
        for (unsigned c = 0; c < 256; ++c)
            (void)Add(kNoPredecessor, static_cast<std::uint8_t>(c));
    }

    bool Used(unsigned code) const { return m_used[code]; }
    std::uint16_t Predecessor(unsigned code) const { return m_pred[code]; }
    std::uint8_t Follower(unsigned code) const { return m_foll[code]; }
    bool Full() const { return m_count >= kTableSize; }

    // Places the entry; its place.
    unsigned Add(std::uint16_t pred, std::uint8_t foll)
    {
        unsigned h = Hash(pred, foll);
        if (m_used[h]) {
            // The end of the chain through the place, then the next free place from 101 on behind it.
            while (m_next[h] != 0)
                h = m_next[h];
            unsigned t = (h + kProbeStep) & (kTableSize - 1);
            while (m_used[t])
                t = (t + 1) & (kTableSize - 1);
            m_next[h] = static_cast<std::uint16_t>(t);
            h = t;
        }
        m_used[h] = true;
        m_next[h] = 0;
        m_pred[h] = pred;
        m_foll[h] = foll;
        ++m_count;
        return h;
    }

private:
    unsigned Hash(std::uint16_t pred, std::uint8_t foll) const
    {
        // The sum is taken in 16 bits, as the writers of these methods kept it.
        const std::uint32_t sum = static_cast<std::uint16_t>(pred + foll);
        if (m_hash == ArcCrunchHash::Product)
            return (sum * 15073u) & (kTableSize - 1);
        const std::uint32_t local = sum | 0x0800u;
        return ((local * local) >> 6) & (kTableSize - 1);
    }

    ArcCrunchHash m_hash;
    std::vector<bool> m_used = std::vector<bool>(kTableSize, false);
    std::vector<std::uint16_t> m_next = std::vector<std::uint16_t>(kTableSize, 0);
    std::vector<std::uint16_t> m_pred = std::vector<std::uint16_t>(kTableSize, 0);
    std::vector<std::uint8_t> m_foll = std::vector<std::uint8_t>(kTableSize, 0);
    unsigned m_count = 0;
};

// Codes of 12 bits, the first of a pair the byte and the upper half of the next, the second the lower half and
// the byte after.
class TwelveBitCodes
{
public:
    explicit TwelveBitCodes(EntryInput& in) : m_in(in) {}
    bool Next(unsigned& code)
    {
        std::uint8_t a = 0;
        if (m_half) {
            m_half = false;
            if (!m_in.Byte(a))
                return false;
            code = (static_cast<unsigned>(m_nibble) << 8) | a;
            return true;
        }
        std::uint8_t b = 0;
        if (!m_in.Byte(a) || !m_in.Byte(b))
            return false;
        code = (static_cast<unsigned>(a) << 4) | (b >> 4);
        m_nibble = b & 0x0F;
        m_half = true;
        return true;
    }

private:
    EntryInput& m_in;
    bool m_half = false;
    std::uint8_t m_nibble = 0;
};

}  // namespace

bool DecodeArcCrunch(EntryInput& in, ArcOutput& out, EntryOutput& entry, ArcCrunchHash hash)
{
    StringTable table(hash);
    TwelveBitCodes codes(in);
    std::vector<std::uint8_t> stack(kMaxString + 1);
    unsigned code = 0;
    if (!codes.Next(code))
        return true;
    if (!table.Used(code) || table.Predecessor(code) != kNoPredecessor) {
        entry.Fail(ArcMsg::BadBlock);
        return false;
    }
    unsigned old_code = code;
    std::uint8_t fin = table.Follower(code);
    out.Put(fin);
    while (codes.Next(code)) {
        if (entry.Failed() || in.Cancelled())
            return false;
        const unsigned in_code = code;
        std::size_t sp = 0;
        const bool defined = table.Used(code);
        if (!defined) {
            // The code of the entry being defined: the previous string and its own first byte.
            stack[sp++] = fin;
            code = old_code;
        }
        while (table.Predecessor(code) != kNoPredecessor) {
            if (sp >= kMaxString) {
                entry.Fail(ArcMsg::StackOverflow);
                return false;
            }
            stack[sp++] = table.Follower(code);
            code = table.Predecessor(code);
        }
        fin = table.Follower(code);
        out.Put(fin);
        while (sp > 0)
            out.Put(stack[--sp]);
        if (!table.Full()) {
            // A code that was not defined must be the one this entry gets.
            if (table.Add(static_cast<std::uint16_t>(old_code), fin) != in_code && !defined) {
                entry.Fail(ArcMsg::BadBlock);
                return false;
            }
        } else if (!defined) {
            entry.Fail(ArcMsg::BadBlock);
            return false;
        }
        old_code = in_code;
    }
    return true;
}

}  // namespace archive

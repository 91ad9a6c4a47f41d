#include "tests/archive/support/legacy_zip_writer.h"

#include <algorithm>
#include <array>
#include <map>

namespace archivetest {

namespace {

class BitWriter
{
public:
    void Put(unsigned value, unsigned bits)
    {
        for (unsigned i = 0; i < bits; ++i) {
            if (m_count == 0)
                m_out.push_back(0);
            if ((value >> i) & 1)
                m_out.back() = static_cast<std::uint8_t>(m_out.back() | (1u << m_count));
            m_count = (m_count + 1) & 7;
        }
    }
    std::vector<std::uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<std::uint8_t> m_out;
    unsigned m_count = 0;
};

void Le16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Le32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Le16(out, v & 0xFFFF);
    Le16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> ShrinkEncode(const std::vector<std::uint8_t>& data, int partial_clears, int clear_every)
{
    // The encoder keeps the table exactly as a decoder has it: after every code but the first the decoder adds
    // (previous code, first byte of this string) at the next free code above the last one it gave out. A
    // partial clear looks at the codes up to that last one: their parents are marked (marks on higher codes
    // stay until a clear reaches them), unmarked codes are freed, and the search starts again at 257.
    constexpr int kCodes = 8192;
    std::vector<int> parent(kCodes, -1);
    std::vector<char> marked(kCodes, 0);
    std::map<std::pair<int, int>, int> child;  // (code, byte) -> code
    std::vector<std::pair<int, int>> key(kCodes);
    BitWriter out;
    unsigned width = 9;
    auto emit = [&](int code) {
        while (static_cast<unsigned>(code) >= (1u << width)) {
            out.Put(256, width);
            out.Put(1, width);
            ++width;
        }
        out.Put(static_cast<unsigned>(code), width);
    };
    int last_given = 256;
    int prev = -1;
    int emitted = 0;
    std::size_t pos = 0;
    while (pos < data.size()) {
        int code = data[pos];
        std::size_t len = 1;
        while (pos + len < data.size()) {
            auto it = child.find({code, data[pos + len]});
            if (it == child.end())
                break;
            code = it->second;
            ++len;
        }
        emit(code);
        ++emitted;
        if (prev >= 0) {
            int fresh = last_given;
            while (++fresh < kCodes && parent[fresh] != -1) {
            }
            last_given = fresh < kCodes ? fresh : kCodes;
            if (fresh < kCodes) {
                parent[fresh] = prev;
                child[{prev, data[pos]}] = fresh;
                key[fresh] = {prev, data[pos]};
            }
        }
        prev = code;
        pos += len;
        // Clears come only where the previous code survives them (the decoder's next new code hangs below it)
        // and before the table is full: a decoder reads no code while its table is full.
        const bool nearly_full = last_given >= kCodes - 256;
        const bool due = clear_every > 0 && emitted % clear_every == 0;
        const int top = last_given < kCodes ? last_given : kCodes - 1;
        bool prev_survives = prev < 256 || prev > top || marked[prev];
        for (int c = 257; !prev_survives && c <= top; ++c)
            prev_survives = parent[c] == prev;
        if (partial_clears > 0 && prev_survives && (nearly_full || due) && pos < data.size()) {
            out.Put(256, width);
            out.Put(2, width);
            --partial_clears;
            for (int c = 257; c <= top; ++c) {
                if (parent[c] >= 257)
                    marked[parent[c]] = 1;
            }
            for (int c = 257; c <= top; ++c) {
                if (marked[c]) {
                    marked[c] = 0;
                } else if (parent[c] != -1) {
                    child.erase(key[c]);
                    parent[c] = -1;
                }
            }
            last_given = 256;
        }
    }
    return out.Take();
}

std::vector<std::uint8_t> ReduceEncode(const std::vector<std::uint8_t>& data, int factor)
{
    const unsigned mask = 0xFFu >> factor;
    const std::size_t max_dist = ((0xFFu >> (8 - factor)) << 8) + 256;
    const std::size_t max_len = mask + 255 + 3;
    // The escape layer: literals (144 doubled as 144 0) and runs as 144 V [extra] C.
    std::vector<std::uint8_t> t;
    for (std::size_t pos = 0; pos < data.size();) {
        std::size_t best_len = 0;
        std::size_t best_dist = 0;
        const std::size_t from = pos > max_dist ? pos - max_dist : 0;
        for (std::size_t cand = from; cand < pos; ++cand) {
            std::size_t l = 0;
            while (pos + l < data.size() && l < max_len && data[cand + l] == data[pos + l])
                ++l;
            if (l > best_len) {
                best_len = l;
                best_dist = pos - cand;
            }
        }
        if (best_len >= 4) {
            const std::size_t len = best_len - 3;
            const unsigned high = static_cast<unsigned>((best_dist - 1) >> 8) << (8 - factor);
            t.push_back(144);
            if (len >= mask) {
                t.push_back(static_cast<std::uint8_t>(high | mask));
                t.push_back(static_cast<std::uint8_t>(len - mask));
            } else {
                t.push_back(static_cast<std::uint8_t>(high | len));
            }
            t.push_back(static_cast<std::uint8_t>((best_dist - 1) & 0xFF));
            pos += best_len;
        } else {
            t.push_back(data[pos]);
            if (data[pos] == 144)
                t.push_back(0);
            ++pos;
        }
    }
    // Follower sets: the most frequent successors of each byte, up to 32, none for some bytes.
    std::vector<std::array<unsigned, 256>> freq(256);
    for (auto& f : freq)
        f.fill(0);
    std::uint8_t last = 0;
    for (std::uint8_t b : t) {
        ++freq[last][b];
        last = b;
    }
    std::vector<std::vector<std::uint8_t>> sets(256);
    for (int j = 0; j < 256; ++j) {
        std::vector<std::pair<unsigned, int>> order;
        for (int b = 0; b < 256; ++b) {
            if (freq[j][b] > 0)
                order.emplace_back(freq[j][b], b);
        }
        std::sort(order.begin(), order.end(),
                  [](auto a, auto b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
        const std::size_t n =
            std::min<std::size_t>(order.size(), static_cast<std::size_t>(j % 3 == 0 ? 0 : 1 + j % 32));
        for (std::size_t k = 0; k < n; ++k)
            sets[j].push_back(static_cast<std::uint8_t>(order[k].second));
    }
    auto index_bits = [](std::size_t n) -> unsigned {
        return n <= 2 ? 1 : n <= 4 ? 2 : n <= 8 ? 3 : n <= 16 ? 4 : n <= 32 ? 5 : 6;
    };
    BitWriter out;
    for (int j = 255; j >= 0; --j) {
        out.Put(static_cast<unsigned>(sets[j].size()), 6);
        for (std::uint8_t b : sets[j])
            out.Put(b, 8);
    }
    last = 0;
    for (std::uint8_t b : t) {
        const auto& s = sets[last];
        if (s.empty()) {
            out.Put(b, 8);
        } else {
            const auto it = std::find(s.begin(), s.end(), b);
            if (it == s.end()) {
                out.Put(1, 1);
                out.Put(b, 8);
            } else {
                out.Put(0, 1);
                out.Put(static_cast<unsigned>(it - s.begin()), index_bits(s.size()));
            }
        }
        last = b;
    }
    return out.Take();
}

namespace {

constexpr std::uint32_t kTestStamp = (44u << 25) | (6u << 21) | (15u << 16) | (12u << 11);  // 2024-06-15 12:00

// The fields a local and a central header share, from the version needed on.
void CommonFields(std::vector<std::uint8_t>& h, const ZipTestEntry& e, std::size_t name_size)
{
    Le16(h, e.method == 0 ? 10 : 20);
    Le16(h, e.flags);
    Le16(h, e.method);
    Le32(h, kTestStamp);
    Le32(h, BitwiseCrc32(e.plain));
    Le32(h, static_cast<std::uint32_t>(e.packed.size()));
    Le32(h, static_cast<std::uint32_t>(e.plain.size()));
    Le16(h, static_cast<unsigned>(name_size));
    Le16(h, 0);
}

}  // namespace

std::vector<std::uint8_t> TestLocalRecord(const ZipTestEntry& e)
{
    std::vector<std::uint8_t> out;
    Le32(out, 0x04034B50);
    CommonFields(out, e, e.name.size());
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), e.packed.begin(), e.packed.end());
    return out;
}

std::vector<std::uint8_t> TestCentralRecord(const ZipTestEntry& e, std::uint32_t local_offset, const std::string& name)
{
    const std::string& listed = name.empty() ? e.name : name;
    std::vector<std::uint8_t> dir;
    Le32(dir, 0x02014B50);
    Le16(dir, e.method == 0 ? 10 : 20);
    CommonFields(dir, e, listed.size());
    Le16(dir, 0);  // comment
    Le16(dir, 0);  // disk
    Le16(dir, 0);  // internal attributes
    Le32(dir, 0x20);
    Le32(dir, local_offset);
    dir.insert(dir.end(), listed.begin(), listed.end());
    return dir;
}

std::vector<std::uint8_t> TestZipOf(std::vector<std::uint8_t> locals, const std::vector<std::uint8_t>& directory,
                                    std::uint16_t entries)
{
    const std::uint32_t dir_offset = static_cast<std::uint32_t>(locals.size());
    locals.insert(locals.end(), directory.begin(), directory.end());
    Le32(locals, 0x06054B50);
    Le16(locals, 0);
    Le16(locals, 0);
    Le16(locals, entries);
    Le16(locals, entries);
    Le32(locals, static_cast<std::uint32_t>(directory.size()));
    Le32(locals, dir_offset);
    Le16(locals, 0);
    return locals;
}

std::vector<std::uint8_t> WriteTestZip(const std::vector<ZipTestEntry>& entries)
{
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> dir;
    for (const auto& e : entries) {
        const std::vector<std::uint8_t> central = TestCentralRecord(e, static_cast<std::uint32_t>(out.size()));
        const std::vector<std::uint8_t> local = TestLocalRecord(e);
        out.insert(out.end(), local.begin(), local.end());
        dir.insert(dir.end(), central.begin(), central.end());
    }
    return TestZipOf(std::move(out), dir, static_cast<std::uint16_t>(entries.size()));
}

std::uint32_t BitwiseCrc32(const std::vector<std::uint8_t>& data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : data) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

}  // namespace archivetest

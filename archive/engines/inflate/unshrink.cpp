// Shrink decoding (method 1): LZW with codes of 9 to 13 bits, widened and partly cleared by escapes.
//
// New codes go to the next free code above the last one given out. A partial clear looks at the codes up to
// that last one: every parent of one of them is marked, the unmarked ones are freed, and the search starts at
// 257 again. A mark on a code above the range stays until a later clear reaches that code, so such a code
// outlives one clear more. Archives of the shrink method's own writer decode only with exactly these rules.
#include "archive/engines/inflate/entry_decoder.h"

#include <vector>

namespace archive {

namespace {

constexpr int kCodes = 8192;
constexpr int kFirstFree = 257;
constexpr std::int32_t kFree = -1;

}  // namespace

void EntryDecoder::Unshrink()
{
    std::vector<std::int32_t> parent(kCodes, kFree);
    std::vector<std::uint8_t> suffix(kCodes, 0);
    std::vector<char> marked(kCodes, 0);
    for (int c = 0; c < 256; ++c) {
        parent[c] = 256;  // literals are the roots
        suffix[c] = static_cast<std::uint8_t>(c);
    }
    int last_given = 256;
    std::vector<std::uint8_t> stack;
    stack.reserve(kCodes);

    unsigned width = 9;
    unsigned code = 0;
    if (!GetBits(width, code)) {
        if (m_job.unpacked_size > 0)
            m_channel.Raise(DecodeFailure::BadBlock);
        return;
    }
    if (code > 255)
        m_channel.Raise(DecodeFailure::BadBlock);
    int prev = static_cast<int>(code);
    std::uint8_t first = static_cast<std::uint8_t>(code);
    PutByte(first);

    while (TotalOut() < m_job.unpacked_size) {
        if (Cancelled()) {
            m_cancelled = true;
            return;
        }
        if (!GetBits(width, code))
            break;
        if (code == 256) {
            unsigned op = 0;
            if (!GetBits(width, op))
                break;
            if (op == 1) {
                ++width;
                if (width > 13)
                    m_channel.Raise(DecodeFailure::BadBlock);
            } else if (op == 2) {
                const int top = last_given < kCodes ? last_given : kCodes - 1;
                for (int c = kFirstFree; c <= top; ++c) {
                    if (parent[c] >= kFirstFree)
                        marked[parent[c]] = 1;
                }
                for (int c = kFirstFree; c <= top; ++c) {
                    if (marked[c])
                        marked[c] = 0;
                    else
                        parent[c] = kFree;
                }
                last_given = 256;
            } else {
                m_channel.Raise(DecodeFailure::BadBlock);
            }
            continue;
        }
        if (code >= static_cast<unsigned>(kCodes))
            m_channel.Raise(DecodeFailure::BadBlock);
        stack.clear();
        int walk = static_cast<int>(code);
        if (parent[walk] == kFree) {
            // A code defined by this very step: the previous string followed by its own first byte.
            stack.push_back(first);
            walk = prev;
        }
        while (walk > 255) {
            if (parent[walk] == kFree || stack.size() >= static_cast<std::size_t>(kCodes)) {
                Flush();
                m_channel.Raise(stack.size() >= static_cast<std::size_t>(kCodes) ? DecodeFailure::TooDeep
                                                                                 : DecodeFailure::BadBlock);
            }
            stack.push_back(suffix[walk]);
            walk = parent[walk];
        }
        first = static_cast<std::uint8_t>(walk);
        PutByte(first);
        while (!stack.empty() && TotalOut() < m_job.unpacked_size) {
            PutByte(stack.back());
            stack.pop_back();
        }
        int fresh = last_given;
        while (++fresh < kCodes && parent[fresh] != kFree) {
        }
        last_given = fresh < kCodes ? fresh : kCodes;
        if (fresh < kCodes) {
            parent[fresh] = prev;
            suffix[fresh] = first;
        }
        prev = static_cast<int>(code);
    }
    if (TotalOut() < m_job.unpacked_size)
        MarkTruncated();
}

}  // namespace archive

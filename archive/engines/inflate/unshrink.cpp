// Shrink decoding (method 1): LZW with codes of 9 to 13 bits, widened and partly cleared by escapes.
#include "archive/engines/inflate/zip_decoder.h"

#include <vector>

namespace archive {

namespace {

constexpr int kCodes = 8192;
constexpr int kFirstFree = 257;
constexpr std::int32_t kFree = -1;

}  // namespace

void ZipDecoder::Unshrink()
{
    std::vector<std::int32_t> parent(kCodes, kFree);
    std::vector<std::uint8_t> suffix(kCodes, 0);
    std::vector<std::uint16_t> children(kCodes, 0);
    for (int c = 0; c < 256; ++c) {
        parent[c] = 256;  // literals are the roots
        suffix[c] = static_cast<std::uint8_t>(c);
    }
    // Free codes, the lowest on top; codes are handed out lowest first.
    std::vector<std::int32_t> free_list;
    auto rebuild_free = [&]() {
        free_list.clear();
        for (int c = kCodes - 1; c >= kFirstFree; --c) {
            if (parent[c] == kFree)
                free_list.push_back(c);
        }
    };
    rebuild_free();
    std::vector<std::uint8_t> stack;
    stack.reserve(kCodes);

    unsigned width = 9;
    unsigned code = 0;
    if (!GetBits(width, code)) {
        if (m_record.unpacked_size > 0)
            m_ex.RaiseError(m_file_name, ArcMsg::BadBlock);
        return;
    }
    if (code > 255)
        m_ex.RaiseError(m_file_name, ArcMsg::BadBlock);
    int prev = static_cast<int>(code);
    std::uint8_t first = static_cast<std::uint8_t>(code);
    PutByte(first);

    while (TotalOut() < m_record.unpacked_size) {
        if (m_ex.GetCancel()) {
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
                    m_ex.RaiseError(m_file_name, ArcMsg::BadBlock);
            } else if (op == 2) {
                // Every code without children goes back to the free list; their parents lose a child.
                std::vector<int> leaves;
                for (int c = kFirstFree; c < kCodes; ++c) {
                    if (parent[c] != kFree && children[c] == 0)
                        leaves.push_back(c);
                }
                for (const int c : leaves) {
                    const std::int32_t p = parent[c];
                    if (p >= kFirstFree && children[p] > 0)
                        --children[p];
                    parent[c] = kFree;
                }
                rebuild_free();
            } else {
                m_ex.RaiseError(m_file_name, ArcMsg::BadBlock);
            }
            continue;
        }
        if (code >= static_cast<unsigned>(kCodes))
            m_ex.RaiseError(m_file_name, ArcMsg::BadBlock);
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
                m_ex.RaiseError(m_file_name, stack.size() >= static_cast<std::size_t>(kCodes) ? ArcMsg::StackOverflow
                                                                                              : ArcMsg::BadBlock);
            }
            stack.push_back(suffix[walk]);
            walk = parent[walk];
        }
        first = static_cast<std::uint8_t>(walk);
        PutByte(first);
        while (!stack.empty() && TotalOut() < m_record.unpacked_size) {
            PutByte(stack.back());
            stack.pop_back();
        }
        if (!free_list.empty()) {
            const int fresh = free_list.back();
            free_list.pop_back();
            parent[fresh] = prev;
            suffix[fresh] = first;
            if (prev >= kFirstFree)
                ++children[prev];
        }
        prev = static_cast<int>(code);
    }
    if (TotalOut() < m_record.unpacked_size)
        MarkTruncated();
}

}  // namespace archive

#include "reader/reading/thread_tree.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace reader {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct Node
{
    std::size_t first_child = kNone;
    std::size_t last_child = kNone;
    std::size_t next_sibling = kNone;
};

}  // namespace

std::vector<ThreadLine> BuildThreadOrder(std::vector<core::MailHeader>& headers)
{
    const std::size_t n = headers.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (headers[a].creation_time != headers[b].creation_time)
            return headers[a].creation_time < headers[b].creation_time;
        return headers[a].msgid_serial < headers[b].msgid_serial;
    });

    // The first mail of each MSGID serial, in sorted order; a mail is only hung under one that comes before it,
    // so the links can never close a circle.
    std::unordered_map<std::uint32_t, std::size_t> by_serial;
    by_serial.reserve(n);
    std::vector<Node> nodes(n);
    std::vector<std::size_t> roots;
    for (const std::size_t i : order) {
        core::MailHeader& h = headers[i];
        std::size_t parent = kNone;
        if (h.reply_serial != 0) {
            auto it = by_serial.find(h.reply_serial);
            if (it != by_serial.end())
                parent = it->second;
            else
                h.reply_serial = 0;
        }
        if (parent == kNone) {
            roots.push_back(i);
        } else if (nodes[parent].first_child == kNone) {
            nodes[parent].first_child = nodes[parent].last_child = i;
        } else {
            nodes[nodes[parent].last_child].next_sibling = i;
            nodes[parent].last_child = i;
        }
        if (h.msgid_serial != 0)
            by_serial.emplace(h.msgid_serial, i);
    }

    // Depth first, children in the order they were hung in; an explicit stack, as threads can be deep.
    std::vector<ThreadLine> lines;
    lines.reserve(n);
    std::vector<ThreadLine> stack;
    std::vector<std::size_t> children;
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        stack.push_back({*root, 0});
    while (!stack.empty()) {
        const ThreadLine line = stack.back();
        stack.pop_back();
        headers[line.mail].thread_work = line.depth;
        lines.push_back(line);
        children.clear();
        for (std::size_t c = nodes[line.mail].first_child; c != kNone; c = nodes[c].next_sibling)
            children.push_back(c);
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            stack.push_back({*c, line.depth + 1});
    }
    return lines;
}

}  // namespace reader

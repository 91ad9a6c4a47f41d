#include "reader/reading/thread_tree.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace reader {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct Node
{
    std::size_t parent = kNone;
    std::size_t first_child = kNone;
    std::size_t last_child = kNone;
    std::size_t next_sibling = kNone;
};

// Reply links can close a circle (damaged or forged MSGIDs). Each circle is opened at its mail that sorts
// first, which then stands as a root. Every mail is walked over once: a walk up the parents stops at a mail
// an earlier walk has seen, or finds a circle when it meets a mail of its own walk.
void OpenCircles(std::vector<Node>& nodes, const std::vector<std::size_t>& rank)
{
    const std::size_t n = nodes.size();
    std::vector<std::size_t> walk_of(n, kNone);
    for (std::size_t start = 0; start < n; ++start) {
        std::size_t at = start;
        while (at != kNone && walk_of[at] == kNone) {
            walk_of[at] = start;
            at = nodes[at].parent;
        }
        if (at == kNone || walk_of[at] != start)
            continue;
        std::size_t first = at;
        for (std::size_t c = nodes[at].parent; c != at; c = nodes[c].parent)
            if (rank[c] < rank[first])
                first = c;
        nodes[first].parent = kNone;
    }
}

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
    std::vector<std::size_t> rank(n);
    for (std::size_t r = 0; r < n; ++r)
        rank[order[r]] = r;

    // The parent of a reply is the mail with its reply serial as MSGID serial (the first in sorted order when
    // several share it), whatever the dates say: clocks of the writers differ.
    std::unordered_map<std::uint32_t, std::size_t> by_serial;
    by_serial.reserve(n);
    for (const std::size_t i : order)
        if (headers[i].msgid_serial != 0)
            by_serial.emplace(headers[i].msgid_serial, i);
    std::vector<Node> nodes(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (headers[i].reply_serial == 0)
            continue;
        const auto it = by_serial.find(headers[i].reply_serial);
        if (it != by_serial.end())
            nodes[i].parent = it->second;
    }
    OpenCircles(nodes, rank);

    // Roots and the children of each mail in sorted order. A mail that stands as a root has no reply link.
    std::vector<std::size_t> roots;
    for (const std::size_t i : order) {
        const std::size_t parent = nodes[i].parent;
        if (parent == kNone) {
            headers[i].reply_serial = 0;
            roots.push_back(i);
        } else if (nodes[parent].first_child == kNone) {
            nodes[parent].first_child = nodes[parent].last_child = i;
        } else {
            nodes[nodes[parent].last_child].next_sibling = i;
            nodes[parent].last_child = i;
        }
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

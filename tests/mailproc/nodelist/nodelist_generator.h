#pragma once
// A generated nodelist body for the peer tests and the benchmark: zones, regions, hosts, hubs and nodes with
// every keyword, names with underscores, random speeds and flags, the same for the same seed.

#include <string>
#include <vector>

namespace nltest {

struct Address
{
    int zone, net, node;
    bool keyword = true;  // the line begins with a keyword, not with a comma
};

// The body lines (no header) of a list of that many systems, and their addresses in list order.
std::vector<std::string> GeneratedBody(std::size_t nodes, std::vector<Address>& addresses, unsigned seed);

}  // namespace nltest

#pragma once
// The node look-ups that the address code and its callers ask of the nodelist: by address, by name prefix, by
// substring and by words. The nodelist installs its look-up at start-up; while none is installed every
// look-up answers "not found", as a station without a nodelist index does.

#include "core/address/node_info.h"

#include <string_view>
#include <vector>

namespace core {

class NodeLookupService
{
public:
    virtual ~NodeLookupService() = default;

    // 1 when the address is found, with out filled; 0 when not found, with out cleared.
    virtual int FindNodeByAddress(int zone, int net, int node, int point, NodeInfo& out) = 0;

    // count: on entry the number of records the caller takes, on return the number filled into results.
    // Each returns non-zero when at least one record was found.
    virtual int FindNodesByName(std::string_view prefix, int& count, std::vector<NodeInfo>& results) = 0;
    virtual int FindNodesBySubstring(std::string_view text, int& count, std::vector<NodeInfo>& results) = 0;
    virtual int FindNodesByWords(std::string_view query, int& count, std::vector<NodeInfo>& results) = 0;
};

// The look-up of the run; nullptr puts the "not found" stand-in back.
NodeLookupService& NodeLookup();
void SetNodeLookupService(NodeLookupService* service);

}  // namespace core

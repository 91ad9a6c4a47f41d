#include "core/address/node_lookup_service.h"

#include "core/util/service_slot.h"

namespace core {

namespace {

// No nodelist at all: nothing is found and nothing is reported.
struct NoNodelist final : NodeLookupService
{
    int FindNodeByAddress(int, int, int, int, NodeInfo& out) override
    {
        out = NodeInfo{};
        return 0;
    }
    int FindNodesByName(std::string_view, int& count, std::vector<NodeInfo>& results) override
    {
        return None(count, results);
    }
    int FindNodesBySubstring(std::string_view, int& count, std::vector<NodeInfo>& results) override
    {
        return None(count, results);
    }
    int FindNodesByWords(std::string_view, int& count, std::vector<NodeInfo>& results) override
    {
        return None(count, results);
    }

    static int None(int& count, std::vector<NodeInfo>& results)
    {
        results.clear();
        count = 0;
        return 0;
    }
};

constinit ServiceSlot<NodeLookupService, NoNodelist> g_slot;

}  // namespace

NodeLookupService& NodeLookup()
{
    return g_slot.Get();
}

void SetNodeLookupService(NodeLookupService* service)
{
    g_slot.Set(service);
}

}  // namespace core

#include "mailproc/nodelist/nodelist_lookup_service.h"

#include "mailproc/nodelist/node_lookup.h"

namespace mailproc {

namespace {

struct NodelistLookup final : core::NodeLookupService
{
    int FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out) override
    {
        return mailproc::FindNodeByAddress(zone, net, node, point, out);
    }
    int FindNodesByName(std::string_view prefix, int& count, std::vector<core::NodeInfo>& results) override
    {
        return mailproc::FindNodesByName(prefix, count, results);
    }
    int FindNodesBySubstring(std::string_view text, int& count, std::vector<core::NodeInfo>& results) override
    {
        return mailproc::FindNodesBySubstring(text, count, results);
    }
    int FindNodesByWords(std::string_view query, int& count, std::vector<core::NodeInfo>& results) override
    {
        return mailproc::FindNodesByWords(query, count, results);
    }
};

}  // namespace

core::NodeLookupService& NodelistLookupService()
{
    static NodelistLookup service;
    return service;
}

}  // namespace mailproc

#include "mailproc/nodelist/node_lookup.h"

#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "mailproc/nodelist/address_book_nodes.h"

#include <algorithm>

namespace mailproc {

namespace {

constexpr const char* kAddressBookFile = "Adrbook.cfg";
constexpr std::size_t kMaxWordResults = 2000;

std::vector<std::string> AddressBookLines()
{
    core::CConfigList book;
    (void)book.LoadList(kAddressBookFile, 0);  // a missing book is an empty one
    return book.Items();
}

std::size_t Capacity(int count)
{
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

int Finish(int& count, const std::vector<core::NodeInfo>& results)
{
    count = static_cast<int>(results.size());
    return results.empty() ? 0 : 1;
}

}  // namespace

int FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out)
{
    out = core::NodeInfo{};
    return FindAddressBookNode(AddressBookLines(), zone, net, node, point, core::UiLanguage() == core::kLangRussian,
                               out)
               ? 1
               : 0;
}

int FindNodesByName(std::string_view prefix, int& count, std::vector<core::NodeInfo>& results)
{
    results.clear();
    AddressBookByPrefix(AddressBookLines(), prefix, Capacity(count), results);
    // Without nodelist entries the address-book records are given as found, unsorted.
    return Finish(count, results);
}

int FindNodesBySubstring(std::string_view text, int& count, std::vector<core::NodeInfo>& results)
{
    results.clear();
    AddressBookBySubstring(AddressBookLines(), text, Capacity(count), results);
    SortNodeRecords(results);
    return Finish(count, results);
}

int FindNodesByWords(std::string_view query, int& count, std::vector<core::NodeInfo>& results)
{
    results.clear();
    AddressBookByWords(AddressBookLines(), query, std::min(Capacity(count), kMaxWordResults), results);
    return Finish(count, results);
}

}  // namespace mailproc

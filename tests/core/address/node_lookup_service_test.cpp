#include "core/address/node_lookup_service.h"

#include "core/address/address_resolution.h"
#include "core/address/fido_address.h"
#include "tests/core/address/address_fixture.h"

namespace core {
namespace {

using testing_station::BossLine;

// Without the nodelist's look-up installed, the address code finds no system, not even the address book's.
class WithoutNodelist : public testing_station::Station
{
protected:
    void SetUp() override
    {
        Station::SetUp();
        SetNodeLookupService(nullptr);
        SetBosses({BossLine("2:5020/1", "7-095-1111111", "Uplink")});
        SetAddressBook({"Anna\t2:5020/77\t\t"});
    }
};

TEST_F(WithoutNodelist, EveryLookUpAnswersNotFound)
{
    NodeInfo out;
    out.sysop = "stale";
    EXPECT_EQ(NodeLookup().FindNodeByAddress(2, 5020, 77, 0, out), 0);
    EXPECT_EQ(out.sysop, "");

    using Search = int (NodeLookupService::*)(std::string_view, int&, std::vector<NodeInfo>&);
    for (Search search : {&NodeLookupService::FindNodesByName, &NodeLookupService::FindNodesBySubstring,
                          &NodeLookupService::FindNodesByWords}) {
        int count = 1499;
        std::vector<NodeInfo> results(2);
        EXPECT_EQ((NodeLookup().*search)("Anna", count, results), 0);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(results.empty());
    }
}

TEST_F(WithoutNodelist, AddressCodeTreatsItAsAnUnknownSystem)
{
    std::string address, info;
    int error = -1;
    EXPECT_EQ(ResolveAddress("Anna", address, info, false, false, false, &error, false, false), 0);
    EXPECT_EQ(error, kResolveNoNameMatch);
    EXPECT_EQ(ResolveAddress("2:5020/77", address, info, false, true, true, &error, false, false), 0);
    EXPECT_EQ(error, kResolveNotInNodelist);
    GetAddressInfoText("2:5020/77", info);
    EXPECT_EQ(info, "Address info is absent");

    CFidoAddress anna("2:5020/77");
    std::string name, phone;
    anna.GetSystemName(&name);
    EXPECT_EQ(name, "2:5020/77");
    EXPECT_EQ(anna.GetDialData(&phone), 0);

    // The same station with the nodelist's look-up finds the address-book entry.
    SetNodeLookupService(&mailproc::NodelistLookupService());
    GetAddressInfoText("2:5020/77", info);
    EXPECT_EQ(info, "Sysop: Anna\r\n     AddressBook\r\nWorktime not defined");
}

}  // namespace
}  // namespace core

#include "basetool/subscriber_list.h"

#include <gtest/gtest.h>

#include "core/msgbase/mail_header.h"

namespace {

using basetool::HdrRecord;

HdrRecord Sender(const std::string& name, std::uint16_t zone, std::uint16_t net, std::uint16_t node,
                 std::uint16_t point = 0)
{
    core::MailHeader h;
    h.from.Set(name);
    h.origin = {zone, net, node, point};
    HdrRecord r{};
    h.Write(r);
    return r;
}

TEST(SubscriberListTest, WholeAddressesOnceNamesTurnedAndTabbedByLength)
{
    const std::vector<HdrRecord> headers = {
        Sender("Ivan Petrov", 2, 5020, 123),
        Sender("Pavel Sidorov", 2, 5020, 12),  // an address that is the start of another is its own
        Sender("Ivan Petrov", 2, 5020, 123),
        Sender("Sysop", 2, 5020, 12, 7),
        Sender("Gate Keeper", 2, 5020, 1),
        Sender("Other Keeper", 2, 5020, 1),
        Sender("A Very Long Name Of Thirty Two X", 1, 2, 3),
        Sender("", 3, 4, 5),
        Sender("ivan petrov", 2, 5020, 124),
    };
    // Without a gateway the second sender of 2:5020/1 is a duplicate.
    EXPECT_EQ(basetool::SubscriberLines(headers, ""),
              (std::vector<std::string>{"", "Keeper,Gate \t\t\t\t\t\t2:5020/1", "Petrov,Ivan \t\t\t\t\t\t2:5020/123",
                                        "Sidorov,Pavel \t\t\t\t\t\t2:5020/12", "Sysop\t\t\t\t\t\t\t2:5020/12.7",
                                        "X,A Very Long Name Of Thirty Two \t\t\t1:2/3",
                                        "petrov,ivan \t\t\t\t\t\t2:5020/124"}));
    const std::vector<std::string> gated = basetool::SubscriberLines(headers, "2:5020/1");
    EXPECT_NE(std::find(gated.begin(), gated.end(), "Keeper,Other \t\t\t\t\t\t2:5020/1"), gated.end());
    EXPECT_TRUE(basetool::SubscriberLines({}, "").empty());
}

TEST(SubscriberListTest, TheProposedNameStaysOneFileName)
{
    EXPECT_EQ(basetool::SubscriberListName("RU.FIDO NET:X"), "RU.FIDO_NET_X.txt");
    EXPECT_EQ(basetool::SubscriberListName("../../etc/passwd"), ".._.._etc_passwd.txt");
    EXPECT_EQ(basetool::SubscriberListName("A\\B"), "A_B.txt");
}

}  // namespace

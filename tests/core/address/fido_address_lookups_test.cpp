#include "core/address/fido_address.h"

#include "tests/core/address/address_fixture.h"

#include <filesystem>

namespace core {
namespace {

using testing_station::BossLine;

class FidoAddressLookups : public testing_station::Station
{
};

TEST_F(FidoAddressLookups, DialDataOfNamesBossesAndUnknownSystems)
{
    SetBosses({BossLine("2:5020/1", "7-095-1111111", "Uplink"), BossLine("2:5030/2", "7-812-222", "Second")});
    SetAddressBook({"Ivan Petrov\t2:5020/1234.5\tfriend\tvanya"});

    std::string phone, second = "x", third, fourth;
    CFidoAddress name("#7-095-555");
    EXPECT_EQ(name.GetDialData(&phone, &second), 1);
    EXPECT_EQ(phone, "7-095-555");
    EXPECT_EQ(second, "");

    CFidoAddress boss("2:5030/2");
    EXPECT_EQ(boss.GetDialData(&phone, &second, &third, &fourth), 1);
    EXPECT_EQ(phone, "7-812-222");
    EXPECT_EQ(second, "secret");
    EXPECT_EQ(third, "2:5020/1.42");
    EXPECT_EQ(fourth, "ticpass");

    // The boss is matched by the stored text: after GetDirName it no longer equals the boss address.
    (void)boss.GetDirName();
    EXPECT_EQ(boss.GetDialData(&phone), 0);
    (void)boss.GetText();
    EXPECT_EQ(boss.GetDialData(&phone), 1);

    // 2:5020/10 is not the boss 2:5020/1, and an address-book entry has no number to dial.
    EXPECT_EQ(CFidoAddress("2:5020/10").GetDialData(&phone), 0);
    EXPECT_EQ(CFidoAddress("2:5020/1234.5").GetDialData(&phone), 0);
}

TEST_F(FidoAddressLookups, CompleteAddressFromTheFirstBoss)
{
    CFidoAddress a;
    EXPECT_EQ(a.CompleteAddress("12"), 0);  // no boss line
    SetBosses({BossLine("2:5020/100", "1", "Uplink")});
    EXPECT_EQ(a.CompleteAddress("12"), 1);
    EXPECT_EQ(a.Text(), "2:5020/12");
    EXPECT_EQ(a.CompleteAddress("5030/7"), 1);
    EXPECT_EQ(a.Text(), "2:5030/7");
    EXPECT_EQ(a.CompleteAddress("#12"), 0);
    EXPECT_EQ(a.Text(), "2:5030/7");
    a.SetAddress(a.Text());
    EXPECT_EQ(a.Net(), 5030);
}

TEST_F(FidoAddressLookups, IsBossComparesFolderFormsOfMarkedBosses)
{
    SetBosses({BossLine("2:5020/1", "1", "A", "0"), BossLine("2:5030/2.0", "2", "B", "1")});
    EXPECT_EQ(CFidoAddress("2:5030/2").IsBoss(), 1);
    EXPECT_EQ(CFidoAddress("2_5030_2").IsBoss(), 1);
    EXPECT_EQ(CFidoAddress("2:5020/1").IsBoss(), 0);  // field 21 is not "1"
    EXPECT_EQ(CFidoAddress("2:5030/20").IsBoss(), 0);
}

TEST_F(FidoAddressLookups, SystemNameAndOutboundFolder)
{
    std::string name = "x";
    CFidoAddress a("2:5020/12.3");
    a.GetSystemName(nullptr);
    a.GetSystemName(&name);
    EXPECT_EQ(name, "2:5020/12.3");

    std::string folder;
    a.MakeOutboundDir(folder);
    EXPECT_EQ(folder, (std::filesystem::path(OutboundPath()) / "2_5020_12_3").string());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    a.MakeOutboundDir(folder);  // an existing folder is fine
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(a.Text(), "2:5020/12.3");
}

TEST_F(FidoAddressLookups, DialPrefixesFromTheProfile)
{
    ProfileWriteString(ProfileSection::Prefixes, "CountryPref", "7-", false);
    ProfileWriteString(ProfileSection::Prefixes, "CountryRepl", "8-", false);
    ProfileWriteString(ProfileSection::Prefixes, "CityPref", "8-095-", false);
    std::string phone = "7-095-1234567";
    TranslateDialNumber(phone);
    EXPECT_EQ(phone, "1234567");
    ProfileWriteString(ProfileSection::Prefixes, "InternatPref", "8-10", false);
    phone = "49-30-123";
    TranslateDialNumber(phone);
    EXPECT_EQ(phone, "8-1049-30-123");
}

}  // namespace
}  // namespace core

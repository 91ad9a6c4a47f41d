#include "core/address/address_resolution.h"

#include "tests/core/address/address_fixture.h"

namespace core {
namespace {

using testing_station::BossLine;

class ResolveAddressTest : public testing_station::Station
{
protected:
    void SetUp() override
    {
        Station::SetUp();
        SetNodeChooser({});
    }
    void TearDown() override
    {
        SetNodeChooser({});
        Station::TearDown();
    }

    struct Result
    {
        int ok;
        int error;
        std::string address;
        std::string info;
    };
    static Result Resolve(const char* input, bool allow_choice = false, bool info = false, bool name_only = false)
    {
        Result r{0, -1, "as passed", ""};
        r.ok = ResolveAddress(input, r.address, r.info, allow_choice, info, info, &r.error, false, name_only);
        return r;
    }
};

TEST_F(ResolveAddressTest, ErrorsWithoutABoss)
{
    EXPECT_EQ(Resolve("").error, kResolveEmptyInput);
    EXPECT_EQ(Resolve("   ").error, kResolveEmptyInput);
    EXPECT_EQ(Resolve("123").error, kResolveNoBoss);
    EXPECT_EQ(Resolve("2:5020/1").error, kResolveNoBoss);  // even a whole address needs the boss line
}

TEST_F(ResolveAddressTest, Table)
{
    SetBosses({BossLine("2:5020/1", "7-095-1111111", "Uplink")});
    SetAddressBook(
        {"Ivan Petrov\t2:5020/1234.5\tfriend\tvanya", "Ivan Sidorov\t2:5030/7\t\tsid", "Anna\t2:5020/77\t\t"});
    struct Case
    {
        const char* input;
        bool info;
        int ok;
        int error;
        const char* address;
        const char* text;
    };
    const Case cases[] = {
        {"123", false, 1, 0, "2:5020/123", ""},
        {" 123.4 ", false, 1, 0, "2:5020/123.4", ""},
        {"50/7", false, 1, 0, "2:50/7", ""},
        {"/50/7", false, 1, 0, "2:50/7", ""},     // a leading '/' is dropped
        {"1:2/3.4", false, 1, 0, "1:2/3.4", ""},  // three numbers or more: as typed
        {":", false, 1, 0, "as passed", ""},      // nothing to read: the caller's text stays
        {"#7-095-123", false, 1, 0, "#7-095-123", "#7-095-123,Direct telephone Number"},
        {"#7-095-12a", false, 0, kResolveBadPhone, "as passed", ""},
        {"uplink", false, 1, 0, "2:5020/1", ""},  // the boss name, any case
        {"Anna", false, 1, 0, "2:5020/77", ""},   // one name match
        {"Ivan", false, 0, kResolveSeveralMatches, "as passed", ""},
        {"Nobody", false, 0, kResolveNoNameMatch, "as passed", ""},
        {"2:5020/1", true, 1, 0, "2:5020/1", "7-095-1111111,boss:Uplink"},
        {"Anna", true, 1, 0, "2:5020/77", "Anna,AdressBook,AdressBook"},
        {"2:5020/999", true, 0, kResolveNotInNodelist, "2:5020/999", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Result r = Resolve(c.input, false, c.info);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.address, c.address);
        EXPECT_EQ(r.info, c.text);
    }
}

TEST_F(ResolveAddressTest, ChoosingAmongSeveralSystems)
{
    SetBosses({BossLine("2:5020/1", "1", "Uplink")});
    SetAddressBook({"Ivan Petrov\t2:5020/1234.5\t\t", "Ivan Sidorov\t2:5030/7\t\t"});
    EXPECT_EQ(Resolve("ivan", true).error, kResolveSeveralMatches);  // no picker to offer the choice

    std::vector<std::string> offered;
    SetNodeChooser([&](const std::vector<NodeInfo>& nodes) {
        for (const auto& n : nodes)
            offered.push_back(n.sysop);
        return 1;
    });
    Result r = Resolve("ivan", true);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.address, "2:5030/7");
    EXPECT_EQ(offered, (std::vector<std::string>{"Ivan Petrov", "Ivan Sidorov"}));

    SetNodeChooser([](const std::vector<NodeInfo>&) { return -1; });
    r = Resolve("ivan", true);
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.error, kResolveChoiceCancelled);
}

TEST_F(ResolveAddressTest, NameOnlySearchesWords)
{
    SetAddressBook({"Ivan Petrov\t2:5020/1234.5\t\t", "Ivan Sidorov\t2:5030/7\t\t"});
    Result r = Resolve("petrov ivan", false, false, true);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.address, "2:5020/1234.5");
    r = Resolve("123", false, false, true);  // not taken as an address, and no hit: 0 with no error
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.error, 0);
}

TEST(ReplyKludgeAddress, FromTheFirstKilobyte)
{
    EXPECT_EQ(ReplyKludgeAddress("\x01MSGID: 2:5020/1 1234\r\x01REPLY: 2:5020/7.1 abcd\rText"), "2:5020/7.1");
    EXPECT_EQ(ReplyKludgeAddress("\x01REPLY: 2:5020/7@fidonet 1\r"), "2:5020/7");
    EXPECT_EQ(ReplyKludgeAddress("REPLY: 2:5020/7 1\r"), "");
    EXPECT_EQ(ReplyKludgeAddress(std::string(1000, ' ') + "\x01REPLY: 2:5020/7 1\r"), "");
}

}  // namespace
}  // namespace core

#include "core/lang/ui_language.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"

namespace core {
namespace {

class AddressInfo : public testing_station::Station
{
protected:
    void SetUp() override
    {
        Station::SetUp();
        platform::ui::testing::Reset();
        m_pages = platform::win::CurrentCodePages();
    }
    void TearDown() override
    {
        SetUiLanguage(kLangEnglish);
        platform::win::SetCodePages(m_pages);
        platform::ui::testing::Reset();
        Station::TearDown();
    }
    platform::win::CodePagePair m_pages{};
};

TEST_F(AddressInfo, BlockOfAListedSystem)
{
    NodeInfo n;
    n.sysop = "Ivan Petrov";
    n.system = "Vanya BBS";
    n.phone = "7-095-1234567";
    n.location = "Moscow";
    n.rest = "33600,CM,XA,V34\n";
    EXPECT_EQ(NodeInfoText(n), "Sysop: Ivan Petrov\r\nBBS (phone): Vanya BBS (7-095-1234567)\r\nLocation: Moscow\r\n"
                               "Flags: 33600,CM,XA,V34\r\nWorktime: 00:00-23:59");
    n.rest = "9600,XA\n";
    EXPECT_EQ(NodeInfoText(n), "Sysop: Ivan Petrov\r\nBBS (phone): Vanya BBS (7-095-1234567)\r\nLocation: Moscow\r\n"
                               "Flags: 9600,XA\r\nWorktime not defined");
}

TEST_F(AddressInfo, AddressBookEntriesAndUnknownAddresses)
{
    SetAddressBook({"Anna\t2:5020/77\t\t"});
    std::string out;
    GetAddressInfoText("2:5020/77", out);
    EXPECT_EQ(out, "Sysop: Anna\r\n     AddressBook\r\nWorktime not defined");
    GetAddressInfoText("2:5020/78", out);
    EXPECT_EQ(out, "Address info is absent");
    GetAddressInfoText("2:5020/0", out);  // node 0 is never looked up
    EXPECT_EQ(out, "Address info is absent");
    GetAddressInfoText("", out, "\x01REPLY: 2:5020/77 12ab\rHello");  // taken from the mail's REPLY kludge
    EXPECT_EQ(out, "Sysop: Anna\r\n     AddressBook\r\nWorktime not defined");

    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    SetUiLanguage(kLangRussian);
    GetAddressInfoText("2:5020/77", out);
    EXPECT_EQ(platform::win::ToUtf8(out, platform::win::CodePage::Cp1251),
              "Сисоп: Anna\r\n     Адресная книга\r\nВремя работы не определено");
    GetAddressInfoText("2:5020/78", out);
    EXPECT_EQ(platform::win::ToUtf8(out, platform::win::CodePage::Cp1251), "Информация об адресе отсутствует");
}

TEST_F(AddressInfo, CheckAddressText)
{
    EXPECT_EQ(CheckAddressText("2:5020/1"), 1);
    EXPECT_EQ(CheckAddressText("2:5020/1.5"), 1);
    EXPECT_TRUE(platform::ui::testing::BoxLog().empty());
    EXPECT_EQ(CheckAddressText("2:5020"), 0);
    const auto boxes = platform::ui::testing::BoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "<2:5020> is not a correct FIDO address.");
    EXPECT_EQ(boxes[0].style & platform::ui::kMbButtonMask, platform::ui::kMbOk);
}

TEST_F(AddressInfo, ExtendedSearchAfterTheQuestion)
{
    testsupport::WriteFileText(m_dir / "VeskMsg.def", "SECTION USA\nDY_EXTSEARCH \"Search in more detail?\"\n");
    SetBosses({BossLine("2:5020/1", "1", "Uplink")});
    SetAddressBook({"Ivan Petrov\t2:5020/1234.5\t\t"});
    std::string address;
    std::string info;
    int error = -1;

    platform::ui::testing::QueueBoxAnswer(platform::ui::kIdNo);
    EXPECT_EQ(ResolveAddress("Petrov", address, info, false, false, false, &error, true, false), 0);
    EXPECT_EQ(error, kResolveNoNameMatch);

    platform::ui::testing::QueueBoxAnswer(platform::ui::kIdYes);
    EXPECT_EQ(ResolveAddress("Petrov", address, info, false, false, false, &error, true, false), 1);
    EXPECT_EQ(address, "2:5020/1234.5");
    EXPECT_EQ(platform::ui::testing::BoxLog().size(), 2u);

    // Not offered for "::" group names, nor with NoDetSearch set.
    EXPECT_EQ(ResolveAddress("::Petrov", address, info, false, false, false, &error, true, false), 0);
    ProfileWriteInt(ProfileSection::Common, "NoDetSearch", 1, false);
    EXPECT_EQ(ResolveAddress("Petrov", address, info, false, false, false, &error, true, false), 0);
    EXPECT_EQ(platform::ui::testing::BoxLog().size(), 2u);
}

}  // namespace
}  // namespace core

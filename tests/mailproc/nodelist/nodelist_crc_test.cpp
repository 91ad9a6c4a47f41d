// The CRC-16 check of a nodelist against the value its first line states, and the check of every configured list.
#include "mailproc/nodelist/nodelist_crc.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/mailproc/nodelist/nodelist_fixture.h"

namespace mailproc {
namespace {

class NodelistCrcTest : public nltest::NodelistTest
{
};

const std::vector<std::string> kBody = {"Zone,2,Z,L,S,1,300", ",1,N,L,Sysop,1-2,300,CM"};

TEST_F(NodelistCrcTest, TheStatedValueAgainstTheBody)
{
    const std::string good = nltest::NodelistText(123, kBody, false);
    const unsigned crc = nltest::BitwiseCrc16(nltest::CrLf(kBody));
    char calculated[64];
    std::snprintf(calculated, sizeof calculated, "Calculated CRC16: %u (0x%X)", crc, crc);
    struct Case
    {
        const char* name;
        std::string text;
        int result;
        std::vector<std::string> log;
    };
    std::string wrong = good;
    wrong.replace(wrong.find(" : ") + 3, 5, "00001");
    std::string lf_only = good;
    for (std::size_t p; (p = lf_only.find("\r\n")) != std::string::npos;)
        lf_only.erase(p, 1);
    const Case cases[] = {
        {"NODELIST.123", good, 1, {calculated, "CRC16 check successfull", ""}},
        // A Ctrl-Z at the end is not part of the body.
        {"NODELIST.124", nltest::NodelistText(124, kBody, true), 1, {"CRC16 check successfull"}},
        {"NODELIST.125",
         wrong.replace(wrong.find("123"), 3, "125"),
         0,
         {calculated, "NL-CRC16: 1 (0x1)", "CRC16 check failed", ""}},
        // No number behind the day, or the day of another file.
        {"NODELIST.126",
         ";A Nodelist -- Day number 126\r\n" + nltest::CrLf(kBody),
         0,
         {"Cannot get CRC16 checksum from nodelist file", ""}},
        {"NODELIST.127", good, 0, {"Cannot get CRC16 checksum from nodelist file"}},
        // A first line ends at its CR: a list with LF ends has no body to check.
        {"NODELIST.123", lf_only, 0, {"Calculated CRC16: 0 (0x0)", "CRC16 check failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        testsupport::WriteFileText(InNodelist(c.name), c.text);
        EXPECT_EQ(CheckNodelistCrc(InNodelist(c.name)), c.result);
        const auto log = Log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "File: " + InNodelist(c.name));
        for (const std::string& line : c.log)
            EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    }
    ClearLog();
    EXPECT_EQ(CheckNodelistCrc(InNodelist("NONE.001")), 0);
    EXPECT_EQ(Log(), std::vector<std::string>{"Error opening file " + InNodelist("NONE.001")});
}

TEST_F(NodelistCrcTest, EveryConfiguredListIsChecked)
{
    EXPECT_EQ(CheckNodelists(), 0);
    EXPECT_EQ(Log(), std::vector<std::string>{">> No Nodelists defined !"});

    testsupport::WriteFileText(InNodelist("NODELIST.123"), nltest::NodelistText(123, kBody));
    WriteConfig({"Fido zone 2\tNODELIST\tNODEDIFF\t2\t0", "Points\tPOINTS\t\t2\t1"});
    ClearLog();
    EXPECT_EQ(CheckNodelists(), 1);
    const auto log = Log();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "Checking Fido zone 2");
    EXPECT_TRUE(Logged("CRC16 check successfull"));
    EXPECT_TRUE(Logged("Checking Points"));
    EXPECT_EQ(log.back(), "No file found matching " + InNodelist("POINTS") + ".*");
}

}  // namespace
}  // namespace mailproc

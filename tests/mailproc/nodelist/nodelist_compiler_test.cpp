// The nodelist compiler: the kinds of lists, excluded zones, private nodes, which edition of a list is read and
// which are deleted, the limits of the index, a compile that ends early, and look-ups on another thread while
// compiles replace the index.
#include "mailproc/nodelist/nodelist_compiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "core/address/node_info.h"
#include "mailproc/nodelist/node_lookup.h"
#include "tests/mailproc/nodelist/nodelist_fixture.h"

namespace mailproc {
namespace {

namespace fs = std::filesystem;

class NodelistCompilerTest : public nltest::NodelistTest
{
protected:
    void Compile()
    {
        CompileNodelists({[] {}});
    }

    std::string SysopOf(int zone, int net, int node, int point)
    {
        core::NodeInfo info;
        return FindNodeByAddress(zone, net, node, point, info) ? info.sysop : "-";
    }
    std::vector<std::string> Addresses()
    {
        std::vector<std::string> out;
        for (const auto& e : nltest::ReadAddressIndex(InNodelist("$NDL_IDX.IDX")))
            out.push_back(std::to_string(e.zone) + ":" + std::to_string(e.net) + "/" + std::to_string(e.node) + "." +
                          std::to_string(e.point) + "#" + std::to_string(e.list));
        return out;
    }
};

TEST_F(NodelistCompilerTest, PointlistsOfTheThreeKinds)
{
    std::vector<std::string> host = {
        "Region,50,Region_50,Russia,Coord,7-1,9600",
        "Host,1,5020/1,Moscow,Boss_Sysop,7-495-1,9600",
        ",1,Point_One,Moscow,First_Point,-Unpublished-,9600",
        "Pvt,2,Point_Two,Moscow,Second_Point,-Unpublished-,9600",
    };
    std::vector<std::string> point = {"Host,5020,Moscow_Net,Moscow,Net_Coord,7-495,9600",
                                      ",7,Node_Seven,Moscow,Node_Sysop,7-495-7,9600"};
    for (int p = 1; p <= 11; ++p)
        point.push_back("Point," + std::to_string(p) + ",P,Moscow,Point_" + std::to_string(p) + ",-,9600");
    point.push_back("Hub,100,Hub,Moscow,Hub_Sysop,7-495-100,9600");
    point.push_back("Point,5,P,Moscow,Hub_Point,-,9600");
    std::vector<std::string> boss;
    for (int b = 1; b <= 4; ++b) {
        boss.push_back("Boss,2:5030/" + std::to_string(b));
        boss.push_back(",1,P,Piter,Boss_Point_" + std::to_string(b) + ",-,9600");
        for (int p = 2; p <= 4; ++p)
            boss.push_back("Point," + std::to_string(p) + ",P,Piter,Q" + std::to_string(b) + std::to_string(p) +
                           ",-,9600");
    }
    testsupport::WriteFileText(InNodelist("HOSTPNT.001"), nltest::CrLf(host));
    testsupport::WriteFileText(InNodelist("POINTS.001"), nltest::CrLf(point));
    testsupport::WriteFileText(InNodelist("BOSSPNT.001"), nltest::CrLf(boss));
    WriteConfig({"Host points\tHOSTPNT\t\t2\t1", "Point lines\tPOINTS\t\t2\t1", "Boss lines\tBOSSPNT\t\t0\t1"});
    Compile();

    EXPECT_TRUE(Logged("Found HOSTPNT.001  (type 1)"));
    EXPECT_TRUE(Logged("Found POINTS.001  (type 2)"));
    EXPECT_TRUE(Logged("Found BOSSPNT.001  (type 3)"));  // 4 Boss lines win over 12 Point lines
    EXPECT_TRUE(Logged("Processing specified Zone 2"));
    EXPECT_TRUE(Logged("Processing POINTLIST POINTS.001"));
    const auto dir = nltest::ReadDirectory(InNodelist("$NL_IDX$.DAT"));
    ASSERT_EQ(dir.size(), 4u);
    EXPECT_EQ(dir[1].zone, 2);
    EXPECT_EQ(dir[2].type, 2);

    // Type 1: the Host line names the boss; Region and Host lines have no entry of their own.
    EXPECT_EQ(SysopOf(2, 5020, 1, 1), "First Point");
    EXPECT_EQ(SysopOf(2, 5020, 1, 2), "Second Point");
    EXPECT_EQ(SysopOf(2, 50, 0, 0), "-");
    // Type 2: Point lines under the node line before them; a node line is the node's own entry.
    EXPECT_EQ(SysopOf(2, 5020, 7, 11), "Point 11");
    EXPECT_EQ(SysopOf(2, 5020, 7, 0), "Node Sysop");
    EXPECT_EQ(SysopOf(2, 5020, 100, 5), "Hub Point");
    // Type 3: each Boss line gives zone, net and node.
    EXPECT_EQ(SysopOf(2, 5030, 1, 1), "Boss Point 1");
    EXPECT_EQ(SysopOf(2, 5030, 4, 3), "Q43");
    const auto addresses = Addresses();
    EXPECT_EQ(addresses.size(), 2u + 13u + 16u);
    EXPECT_EQ(std::count(addresses.begin(), addresses.end(), "2:5030/4.4#3"), 1);
}

TEST_F(NodelistCompilerTest, ExcludedZonesAndPrivateNodes)
{
    testsupport::WriteFileText(InNodelist("NODELIST.100"),
                               nltest::NodelistText(100, {"Zone,1,Z1,Here,One,1-1,300", ",1,A,Here,Alpha,1-2,300",
                                                          "Zone,2,Z2,Here,Two,2-1,300", ",1,B,Here,Beta,2-2,300",
                                                          "Zone,3,Z3,Here,Three,3-1,300", ",1,C,Here,Gamma,3-2,300"}));
    WriteConfig({"World\tNODELIST\t\t0\t0"});
    WriteProfile("Prefixes", "Exclude", "1,3");
    WritePrivateNodes({"Private Pete\t1:234/5.6\t7-499-123\tCM,Private\t\t\t", "Far Away\t3:1/1\t\t\t\t\t",
                       "Half Address\t2:5020\t1-1\t\t\t\t"});
    Compile();

    EXPECT_TRUE(Logged("ExcludeList 1,3"));
    EXPECT_TRUE(Logged("Excluding Zones 1"));
    EXPECT_TRUE(Logged("Excluding Zones 3"));
    EXPECT_TRUE(Logged("Processing Private Nodes"));
    EXPECT_TRUE(Logged("Adding private node Private Pete, 1:234/5.6"));
    EXPECT_TRUE(Logged("5 Users in Address lists"));
    EXPECT_EQ(Addresses(),
              (std::vector<std::string>{"1:234/5.6#255", "2:2/0.0#1", "2:2/1.0#1", "2:5020/0.0#255", "3:1/1.0#255"}));
    for (const auto& n : nltest::ReadNameIndex(InNodelist("$NDL_UDX.UDX"))) {
        if (n.name == "Far Away") {
            EXPECT_EQ(n.list, 255);
            EXPECT_EQ(n.offset, 1);
        }
    }

    core::NodeInfo info;
    ASSERT_EQ(FindNodeByAddress(1, 234, 5, 6, info), 1);
    EXPECT_EQ(info.sysop, "Private Pete");
    EXPECT_EQ(info.system, "N/A, !private Node!");
    EXPECT_EQ(info.location, "N/A, !private Node!");
    EXPECT_EQ(info.phone, "7-499-123");
    EXPECT_EQ(info.rest, "CM,Private");
    EXPECT_EQ(SysopOf(1, 1, 1, 0), "-");
    EXPECT_EQ(SysopOf(2, 2, 1, 0), "Beta");
    EXPECT_EQ(testsupport::ReadFileBytes(InNodelist("addnode.idx")).size(), 3u * 248u);
}

TEST_F(NodelistCompilerTest, TheNewestEditionIsReadAndTheOlderOnesGo)
{
    // 122 was written after 123: it is the newest edition. An archive of the list is never read, nor deleted.
    testsupport::WriteFileText(InNodelist("NODELIST.123"), nltest::NodelistText(123, {",1,N,L,Old_Sysop,1,300"}));
    testsupport::WriteFileText(InNodelist("NODELIST.122"), nltest::NodelistText(122, {",1,N,L,New_Sysop,1,300"}));
    testsupport::WriteFileText(InNodelist("NODELIST.Z30"), "PK\x03\x04 an archive");
    SetAge(InNodelist("NODELIST.123"), 300);
    SetAge(InNodelist("NODELIST.122"), 200);
    SetAge(InNodelist("NODELIST.Z30"), 100);
    WriteConfig({"Zone 2\tNODELIST\tNODEDIFF\t2\t0", "Gone\tMISSING\t\t0\t0"});
    Compile();

    EXPECT_TRUE(Logged("No valid nodelist found for MISSING.*"));
    EXPECT_TRUE(Logged("Found NODELIST.122  (type 0)"));
    EXPECT_TRUE(Logged("Deleting old Nodelist " + InNodelist("NODELIST.123")));
    EXPECT_TRUE(Logged("Nodelist-Compile complete"));
    EXPECT_FALSE(fs::exists(InNodelist("NODELIST.123")));
    EXPECT_TRUE(fs::exists(InNodelist("NODELIST.122")));
    EXPECT_TRUE(fs::exists(InNodelist("NODELIST.Z30")));
    EXPECT_EQ(SysopOf(2, 0, 1, 0), "New Sysop");
    for (const char* temp : {"$idxtmp$.dat", "$udxtmp$.dat", "ADDTMP.$$$", "$nlxtmp$.dat"})
        EXPECT_FALSE(fs::exists(InNodelist(temp))) << temp;
}

TEST_F(NodelistCompilerTest, ACompileThatEndsEarlyLeavesTheOldIndexInUse)
{
    testsupport::WriteFileText(InNodelist("NODELIST.123"), nltest::NodelistText(123, {";x", ",1,N,L,Old_Sysop,1,300"}));
    WriteConfig({"Zone 2\tNODELIST\t\t2\t0"});
    Compile();
    ASSERT_EQ(SysopOf(2, 0, 1, 0), "Old Sysop");
    const auto index = testsupport::ReadFileBytes(InNodelist("$NDL_IDX.IDX"));

    // A newer edition whose lines lie elsewhere, and a compile that cannot write the private nodes.
    testsupport::WriteFileText(InNodelist("NODELIST.130"),
                               nltest::NodelistText(130, {";a longer comment", ";and one more", ",1,N,L,New,1,300"}));
    SetAge(InNodelist("NODELIST.123"), 100);
    fs::create_directory(InNodelist("ADDTMP.$$$"));
    ClearLog();
    Compile();
    EXPECT_TRUE(Logged("Cannot create file " + InNodelist("ADDTMP.$$$")));
    EXPECT_TRUE(Logged("Nodelist compile not possible !"));
    EXPECT_FALSE(Logged("Nodelist-Compile complete"));
    EXPECT_EQ(testsupport::ReadFileBytes(InNodelist("$NDL_IDX.IDX")), index);
    EXPECT_TRUE(fs::exists(InNodelist("NODELIST.123")));
    EXPECT_EQ(SysopOf(2, 0, 1, 0), "Old Sysop");

    fs::remove(InNodelist("ADDTMP.$$$"));
    Compile();
    EXPECT_EQ(SysopOf(2, 0, 1, 0), "New");
    EXPECT_FALSE(fs::exists(InNodelist("NODELIST.123")));
}

TEST_F(NodelistCompilerTest, ListsAndEntriesPastTheIndexLimitsAreSkippedAndLogged)
{
    std::vector<std::string> config;
    for (int i = 0; i < 253; ++i) {
        const std::string name = "L" + std::to_string(i);
        testsupport::WriteFileText(InNodelist(name + ".001"), ",1,N,L,S" + std::to_string(i) + ",1,300\r\n");
        config.push_back("List\t" + name + "\t\t" + std::to_string(i + 1) + "\t0");
    }
    WriteConfig(config);
    Compile();
    EXPECT_TRUE(Logged("Too many nodelists, L252.001 skipped"));
    EXPECT_EQ(nltest::ReadDirectory(InNodelist("$NL_IDX$.DAT")).size(), 253u);
    EXPECT_EQ(SysopOf(252, 0, 1, 0), "S251");
    EXPECT_EQ(SysopOf(253, 0, 1, 0), "-");

    std::string big;
    for (int i = 0; i < 128001; ++i)
        big += "," + std::to_string(i % 60000) + ",N,L,S,1,300\r\n";
    testsupport::WriteFileText(InNodelist("BIG.001"), big);
    WriteConfig({"Big\tBIG\t\t1\t0"});
    WritePrivateNodes({"Late Private\t9:9/9\t\t\t\t\t"});
    ClearLog();
    Compile();
    EXPECT_TRUE(Logged("Index full (128000 entries), the rest of BIG.001 is not indexed"));
    EXPECT_TRUE(Logged("Index full (128000 entries), private node Late Private is not indexed"));
    EXPECT_EQ(testsupport::ReadFileBytes(InNodelist("$NDL_IDX.IDX")).size(), 128000u * 14u);
    EXPECT_EQ(testsupport::ReadFileBytes(InNodelist("$NDL_UDX.UDX")).size(), 128000u * 54u);
}

TEST_F(NodelistCompilerTest, ConfigurationFailures)
{
    Compile();
    EXPECT_TRUE(Shown("E_NONODELISTS"));
    EXPECT_FALSE(fs::exists(InNodelist("$NDL_IDX.IDX")));
}

// While compiles put new editions in place, every look-up on another thread sees the index of one compile: its
// offsets always lead to the line of the address asked for.
TEST_F(NodelistCompilerTest, LookUpsDuringCompilesSeeOneIndex)
{
    constexpr int kNodes = 50;
    const auto edition = [&](int day) {
        std::vector<std::string> body;
        for (int c = 0; c < day % 7; ++c)
            body.push_back(";comment " + std::string(static_cast<std::size_t>(c * 13), 'x'));
        for (int n = 1; n <= kNodes; ++n)
            body.push_back("," + std::to_string(n) + ",Sys,Loc,Sysop_" + std::to_string(n) + "_" + std::to_string(day) +
                           ",1,300");
        const std::string path = InNodelist("NODELIST." + std::to_string(100 + day));
        testsupport::WriteFileText(path, nltest::NodelistText(100 + day, body));
        SetAge(path, 1000 - day);
    };
    WriteConfig({"Zone 2\tNODELIST\t\t2\t0"});
    edition(0);
    Compile();

    std::atomic<bool> done{false};
    std::atomic<int> lookups{0};
    std::vector<std::string> wrong;
    std::thread reader([&] {
        for (int n = 1; !done.load() || lookups.load() < 200; n = n % kNodes + 1) {
            core::NodeInfo info;
            const int found = FindNodeByAddress(2, 0, n, 0, info);
            const std::string want = "Sysop " + std::to_string(n) + " ";
            if (!found || info.sysop.compare(0, want.size(), want) != 0 || info.node != n)
                wrong.push_back(std::to_string(n) + ": " + info.sysop);
            ++lookups;
        }
    });
    for (int day = 1; day <= 20; ++day) {
        edition(day);
        Compile();
    }
    done = true;
    reader.join();
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    EXPECT_EQ(SysopOf(2, 0, 7, 0), "Sysop 7 20");
    EXPECT_EQ(BoxCount(), 0u);
}

}  // namespace
}  // namespace mailproc

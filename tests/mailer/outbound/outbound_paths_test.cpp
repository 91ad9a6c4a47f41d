#include "mailer/outbound/outbound_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mailer/outbound/folder_claims.h"
#include "mailer/outbound/outbound_lists.h"
#include "tests/mailer/outbound/outbound_tree.h"

namespace {

using OutboundFolders = outboundfix::OutboundTree;

TEST_F(OutboundFolders, InsideAFolderComparesWholeComponents)
{
    const std::string root = Outbound();
    struct Case
    {
        std::string path, folder;
        bool inside;
    };
    const Case cases[] = {
        {root + "/2_5020_1/0000000A.pkt", root + "/2_5020_1", true},
        {root + "/2_5020_10/0000000A.pkt", root + "/2_5020_1", false},  // not a prefix of the text
        {root + "/2_5020_1/NETMAIL/x.pkt", root + "/2_5020_1/", true},
        {root + "/2_5020_1/../2_5020_10/x", root + "/2_5020_1", false},
        {root + "//2_5020_1/./x", root + "/2_5020_1", true},
        {root + "\\2_5020_1\\x", root + "/2_5020_1", true},
        {root + "/2_5020_1/x", root + "/2_5020_1/x/y", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(mailer::IsInsideFolder(c.path, c.folder), c.inside);
    }
    std::filesystem::create_directories(root + "/2_5020_1");
    std::string upper = root + "/2_5020_1";
    EXPECT_TRUE(mailer::SameFolder(upper + "/", root + "/2_5020_1"));
}

TEST_F(OutboundFolders, AddressFoldersAreTheNodeAndItsPointsOnly)
{
    for (const char* d : {"2_5020_1", "2_5020_1_5", "2_5020_1_12", "2_5020_10", "2_5020_1_x", "2_5020_123_0"})
        std::filesystem::create_directories(Folder(d));
    EXPECT_EQ(mailer::AddressFolders({2, 5020, 1, 0}),
              (std::vector<std::string>{Folder("2_5020_1"), Folder("2_5020_1_12"), Folder("2_5020_1_5")}));
    EXPECT_EQ(mailer::AddressFolders({2, 5020, 1, 5}), (std::vector<std::string>{Folder("2_5020_1_5")}));
    EXPECT_TRUE(mailer::AddressFolders({2, 5020, 2, 0}).empty());
    EXPECT_EQ(mailer::OutboundDirectory({2, 5020, 1, 5}), Folder("2_5020_1_5"));
}

TEST_F(OutboundFolders, XferListsCompareWholeLinesAndLoseOnlySentLines)
{
    const std::string list = Folder("2_5020_1") + "/xfer.fls";
    std::filesystem::create_directories(Folder("2_5020_1"));
    ASSERT_TRUE(mailer::AppendListLine(list, "+/f/X.ZIP.BAK"));
    EXPECT_FALSE(mailer::XferListNames(list, "/f/X.ZIP"));  // a longer line is another file
    EXPECT_TRUE(mailer::XferListNames(list, "/f/x.zip.bak"));
    EXPECT_FALSE(mailer::AppendListLine(list, "/f/A\n/f/B"));  // one line, never two
    ASSERT_TRUE(mailer::AppendListLines(list, {"/f/X.ZIP", "/f/Y.ZIP"}));
    EXPECT_EQ(testsupport::ReadFileText(list), "+/f/X.ZIP.BAK\n/f/X.ZIP\n/f/Y.ZIP\n");
    const mailer::XferLine line = mailer::ParseXferLine("++/f/odd \t\r");
    EXPECT_EQ(line.path, "+/f/odd");  // one '+' is the mark
    EXPECT_TRUE(line.delete_after_send);
    ASSERT_TRUE(mailer::RemoveSentXferLines(list, std::vector<std::string>{"/f/X.ZIP", "/f/X.ZIP.BAK"}));
    EXPECT_EQ(testsupport::ReadFileText(list), "/f/Y.ZIP\n");
    ASSERT_TRUE(mailer::RemoveSentXferLines(list, std::vector<std::string>{"/f/Y.ZIP"}));
    EXPECT_FALSE(std::filesystem::exists(list));
    EXPECT_EQ(mailer::FileRequestLine("FILES", "secret"), "FILES !secret");
    EXPECT_EQ(mailer::FileRequestLine("FILES", "!secret"), "FILES !secret");
    EXPECT_EQ(mailer::FileRequestLine("FILES", ""), "FILES ");
}

TEST_F(OutboundFolders, APackRunsOnlyWhileNoSessionHoldsTheFolder)
{
    const std::string d = Folder("2_5020_1");
    int packs = 0;
    EXPECT_TRUE(mailer::RunUnlessClaimed(d, [&] { ++packs; }));
    {
        mailer::OutboundFolderClaim claim;
        claim.Add(d + "/");
        claim.Add(d);  // the same folder once
        EXPECT_EQ(claim.Folders().size(), 1u);
        EXPECT_FALSE(mailer::RunUnlessClaimed(d, [&] { ++packs; }));
        EXPECT_TRUE(mailer::OutboundFolderClaimed(d + "/NETMAIL"));
        mailer::OutboundFolderClaim moved = std::move(claim);
        EXPECT_TRUE(mailer::OutboundFolderClaimed(d));
    }
    EXPECT_TRUE(mailer::RunUnlessClaimed(d, [&] { ++packs; }));
    EXPECT_EQ(packs, 2);
}

}  // namespace

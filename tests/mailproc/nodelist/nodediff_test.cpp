// The nodediff updater: merging a list with its diff, the CRC check of the new edition, the order of merges, and
// bringing diffs in from the inbound (plain after the timed question, packed through the unpacker) with the
// failures of each way.
#include "mailproc/nodelist/nodediff_updater.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/dialogs/notices.h"
#include "core/packers/packer_table.h"
#include "mailproc/nodelist/nodediff_apply.h"
#include "mailproc/nodelist/nodelist_crc.h"
#include "platform/ui/testing.h"
#include "platform/win/file_system.h"
#include "reader/notices/notice_windows.h"
#include "reader/notices/timed_question_dlg.h"
#include "tests/mailproc/nodelist/nodelist_fixture.h"
#include "tests/support/peer.h"

namespace mailproc {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

// A diff that makes the new text of the old one: it deletes every old line and adds the new ones.
std::string WholeDiff(const std::string& old_text, const std::string& new_text)
{
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::size_t p = 0;
        const std::string body = text.substr(0, text.find('\x1a'));
        while (p < body.size()) {
            const std::size_t end = body.find("\r\n", p);
            out.push_back(body.substr(p, end - p));
            p = end + 2;
        }
        return out;
    };
    const auto old_lines = lines(old_text);
    const auto new_lines = lines(new_text);
    std::vector<std::string> diff = {old_lines.front(), "D" + std::to_string(old_lines.size()),
                                     "A" + std::to_string(new_lines.size())};
    diff.insert(diff.end(), new_lines.begin(), new_lines.end());
    return nltest::CrLf(diff) + "\x1a";
}

std::string Edition(int day, const std::string& sysop)
{
    return nltest::NodelistText(day, {"Zone,2,Z,L,Coordinator,1,300", ",1,Node,Here," + sysop + ",1-2,300,CM"});
}

// What a merge leaves: the text without the Ctrl-Z.
std::string Merged(const std::string& text)
{
    return text.substr(0, text.find('\x1a'));
}

class NodediffTest : public nltest::NodelistTest
{
protected:
    void SetUp() override
    {
        NodelistTest::SetUp();
        WriteConfig({"Zone 2\tNODELIST\tNODEDIFF\t2\t0"});
    }
    void TearDown() override
    {
        platform::win::SetFileDeleteHook({});
        core::SetNoticeWindows(nullptr);
        NodelistTest::TearDown();
    }
    std::vector<std::string> Files(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    int Update()
    {
        UpdaterOptions options;
        options.sleep = [this](int ms) { m_slept.push_back(ms); };
        return NodediffUpdater(options);
    }
    std::vector<int> m_slept;
};

TEST_F(NodediffTest, CommandsCopyAddAndSkipLines)
{
    std::vector<std::string> old = {";A old header"};
    for (int i = 2; i <= 20; ++i)
        old.push_back("line " + std::to_string(i));
    testsupport::WriteFileText(InNodelist("OLD.100"), nltest::CrLf(old) + "\x1a");
    testsupport::WriteFileText(InNodelist("DIFF.107"), nltest::CrLf({";A old header", "C5", "D2", "A2", "Added one",
                                                                     "added two", ";S comment", "c 10"}) +
                                                           "\x1a" + "A1\r\nnever\r\n");
    std::string text;
    ASSERT_TRUE(MergeNodediff(InNodelist("OLD.100"), InNodelist("DIFF.107"), text));
    std::vector<std::string> want(old.begin(), old.begin() + 5);
    want.push_back("Added one");
    want.push_back("added two");
    want.insert(want.end(), old.begin() + 7, old.end());  // old lines 8 to 17, then the rest
    EXPECT_EQ(text, nltest::CrLf(want));

    // Counts past the end of either file stop there; a missing file is a failure.
    testsupport::WriteFileText(InNodelist("DIFF.114"), "D 3\r\nC999999\r\nA5\r\nshort\r\n");
    text.clear();
    ASSERT_TRUE(MergeNodediff(InNodelist("OLD.100"), InNodelist("DIFF.114"), text));
    EXPECT_EQ(text, nltest::CrLf(std::vector<std::string>(old.begin() + 3, old.end())) + "short\r\n");
    EXPECT_FALSE(MergeNodediff(InNodelist("OLD.100"), InNodelist("NONE.107"), text));
    EXPECT_EQ(NextEditionPath("/nl/NODELIST.361", "/nl/NODEDIFF.2"), "/nl/NODELIST.002");
}

TEST_F(NodediffTest, NothingInTheInboundMeansNothingToDo)
{
    testsupport::WriteFileText(InNodelist("NODELIST.100"), Edition(100, "A"));
    testsupport::WriteFileText(InNodelist("NODEDIFF.107"), WholeDiff(Edition(100, "A"), Edition(107, "B")));
    EXPECT_EQ(Update(), 1);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(fs::exists(InNodelist("NODELIST.100")));
}

TEST_F(NodediffTest, PlainDiffsAreCopiedAndMergedInTurn)
{
    const std::string e100 = Edition(100, "A"), e107 = Edition(107, "B"), e114 = Edition(114, "C");
    testsupport::WriteFileText(InNodelist("NODELIST.100"), e100);
    testsupport::WriteFileText(InInbound("nodediff.114"), WholeDiff(e107, e114));
    testsupport::WriteFileText(InInbound("NODEDIFF.107"), WholeDiff(e100, e107));
    SetAge(InInbound("NODEDIFF.107"), 60);
    EXPECT_EQ(Update(), 1);  // without the question's window the default (yes) is taken

    const auto log = Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Processing Nodediff NODEDIFF.107");  // the oldest first
    EXPECT_EQ(log[1], "No packer defined for NODEDIFF.107");
    EXPECT_TRUE(Logged("Moving file to " + Nodelist()));
    EXPECT_TRUE(Logged("Merging NODELIST.100 and NODEDIFF.107"));
    EXPECT_TRUE(Logged("Created nodelist NODELIST.107"));
    EXPECT_TRUE(Logged("Merging NODELIST.107 and NODEDIFF.114"));
    EXPECT_TRUE(Logged("Deleted old nodelist NODELIST.107"));
    EXPECT_TRUE(Logged("No valid Nodediff found for NODELIST.114"));
    EXPECT_TRUE(Files(Inbound()).empty());
    EXPECT_EQ(Files(Nodelist()), std::vector<std::string>{"NODELIST.114"});
    EXPECT_EQ(testsupport::ReadFileText(InNodelist("NODELIST.114")), Merged(e114));
    EXPECT_EQ(CheckNodelistCrc(InNodelist("NODELIST.114")), 1);
}

TEST_F(NodediffTest, TheDayNumberStartsAgainAfterTheYear)
{
    const std::string e361 = Edition(361, "Old"), e2 = Edition(2, "New");
    testsupport::WriteFileText(InNodelist("NODELIST.361"), e361);
    testsupport::WriteFileText(InInbound("NODEDIFF.002"), WholeDiff(e361, e2));
    EXPECT_EQ(Update(), 1);
    EXPECT_EQ(Files(Nodelist()), std::vector<std::string>{"NODELIST.002"});
    EXPECT_EQ(testsupport::ReadFileText(InNodelist("NODELIST.002")), Merged(e2));
}

TEST_F(NodediffTest, AnEditionWithAWrongCrcKeepsTheOldListAndSetsTheDiffAside)
{
    const std::string e100 = Edition(100, "A");
    std::string e107 = Edition(107, "B");
    e107.replace(e107.find(" : ") + 3, 5, "00001");
    testsupport::WriteFileText(InNodelist("NODELIST.100"), e100);
    testsupport::WriteFileText(InInbound("NODEDIFF.107"), WholeDiff(e100, e107));
    EXPECT_EQ(Update(), 1);
    EXPECT_TRUE(Logged("CRC16 check failed"));
    EXPECT_TRUE(Logged("Nodediff NODEDIFF.107 does not make a valid NODELIST.107, the old list stays"));
    EXPECT_TRUE(Logged("Renamed NODEDIFF.107 to NODEDIFF_107.BAD"));
    EXPECT_EQ(Files(Nodelist()), (std::vector<std::string>{"NODEDIFF_107.BAD", "NODELIST.100"}));
    EXPECT_EQ(testsupport::ReadFileText(InNodelist("NODELIST.100")), e100);
}

TEST_F(NodediffTest, TheCopyQuestionCountsDownToYesAndNoLeavesTheDiff)
{
    reader::InstallNoticeWindows();
    const std::string e100 = Edition(100, "A");
    testsupport::WriteFileText(InNodelist("NODELIST.100"), e100);
    testsupport::WriteFileText(InInbound("NODEDIFF.107"), WholeDiff(e100, Edition(107, "B")));

    ui::testing::ExpectDialog("", [](ui::Dialog& d) { d.Click(reader::CTimedQuestionDlg::kSecond); });
    EXPECT_EQ(Update(), 0);
    EXPECT_EQ(Files(Inbound()), std::vector<std::string>{"NODEDIFF.107"});
    EXPECT_FALSE(Logged("Moving file to"));

    int ticks = 0;
    ui::testing::ExpectDialog("", [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(reader::CTimedQuestionDlg::kFirst), "Yes (10 sec)");
        EXPECT_EQ(d.TimerInterval(reader::CTimedQuestionDlg::kCountdownTimer), 1000);
        while (d.FireTimer(reader::CTimedQuestionDlg::kCountdownTimer))
            ++ticks;
    });
    EXPECT_EQ(Update(), 1);
    EXPECT_GE(ticks, 10);
    EXPECT_TRUE(Files(Inbound()).empty());
    EXPECT_EQ(Files(Nodelist()), std::vector<std::string>{"NODELIST.107"});
}

TEST_F(NodediffTest, PackedDiffsAreUnpackedAndALockedArchiveIsSetAside)
{
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    ASSERT_TRUE(testsupport::RequirePeer("unzip"));
    core::LoadPackerTable(true);
    const std::string e100 = Edition(100, "A"), e107 = Edition(107, "B");
    testsupport::WriteFileText(InNodelist("NODELIST.100"), e100);
    fs::create_directories(m_dir / "src");
    testsupport::WriteFileText(m_dir / "src/NODEDIFF.107", WholeDiff(e100, e107));
    testsupport::WriteFileText(m_dir / "src/$NDL_IDX.IDX", "not from an archive");
    const auto zip =
        testsupport::RunPeer({"zip", "-q", m_dir / "NODEDIFF.A07", "NODEDIFF.107", "$NDL_IDX.IDX"}, m_dir / "src");
    ASSERT_EQ(zip.exit_code, 0) << zip.output;
    fs::copy_file(m_dir / "NODEDIFF.A07", InInbound("NODEDIFF.A07"));
    // The archive stays locked: after the last try it is set aside, so it is not taken again.
    platform::win::SetFileDeleteHook([](const std::string& path) { return path.ends_with(".A07") ? EBUSY : 0; });

    EXPECT_EQ(Update(), 1);
    EXPECT_TRUE(Logged("Execute: unzip "));
    EXPECT_TRUE(Logged("Cannot delete " + InInbound("NODEDIFF.A07")));
    EXPECT_TRUE(Logged("File may be locked by other task..."));
    EXPECT_TRUE(Logged("Renamed NODEDIFF.A07 to NODEDIFF_A07.BAD"));
    EXPECT_EQ(m_slept, std::vector<int>(4, 2000));
    EXPECT_EQ(Files(Inbound()), std::vector<std::string>{"NODEDIFF_A07.BAD"});
    EXPECT_EQ(Files(Nodelist()), std::vector<std::string>{"NODELIST.107"});
    EXPECT_EQ(testsupport::ReadFileText(InNodelist("NODELIST.107")), Merged(e107));
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(NodediffTest, AFailingUnpackerStopsTheUpdaterWithItsCode)
{
    core::LoadPackerTable(true);
    core::SetPackerEntry(0, "FAIL\tfalse %f\tfalse %f %p\t50\t4B");
    testsupport::WriteFileText(InNodelist("NODELIST.100"), Edition(100, "A"));
    testsupport::WriteFileText(InInbound("NODEDIFF.A07"), "PK\x03\x04 not really");
    EXPECT_EQ(Update(), 0);
    EXPECT_TRUE(Logged("Execute: false "));
    const std::string staging = InNodelist(".unpack-archive");
    EXPECT_TRUE(Shown("E_DEPFAULED", "false " + InInbound("NODEDIFF.A07") + " " + staging, 1));
    EXPECT_FALSE(Shown("E_UNKNOWNPACKER", "NODEDIFF.A07"));
    EXPECT_EQ(BoxCount(), 1u);
    EXPECT_EQ(Files(Inbound()), std::vector<std::string>{"NODEDIFF.A07"});
    EXPECT_EQ(Files(Nodelist()), std::vector<std::string>{"NODELIST.100"});
    core::LoadPackerTable(true);
}

}  // namespace
}  // namespace mailproc

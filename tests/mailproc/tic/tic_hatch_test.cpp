// Hatching a file into a file echo: the TIC line by line, its CRC against two other programs, the transfer
// list, the TIC names, and the hatched TIC filed again by the TIC manager of the receiving side.
#include "mailproc/tic/tic_hatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "core/lang/version_info.h"
#include "mailproc/tic/tic_echoes.h"
#include "mailproc/tic/tic_processor.h"
#include "tests/mailproc/inbound/station_fixture.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The CRC-32 of a file as another program tells it, in upper-case hex.
std::string PythonCrc(const std::string& path)
{
    const auto run = testsupport::RunPeer(
        {"python3", "-c", "import sys,zlib;print('%08X' % (zlib.crc32(open(sys.argv[1],'rb').read()) & 0xffffffff))",
         path});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return run.output.substr(0, 8);
}

std::string SevenZipCrc(const std::string& path)
{
    const auto run = testsupport::RunPeer({"7z", "h", "-scrcCRC32", path});
    EXPECT_EQ(run.exit_code, 0) << run.output;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const std::string head = "CRC32  for data:";
        if (line.compare(0, head.size(), head) == 0) {
            std::istringstream rest(line.substr(head.size()));
            std::string crc;
            rest >> crc;
            return crc;
        }
    }
    ADD_FAILURE() << "no CRC in: " << run.output;
    return {};
}

class Hatch : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        if (HasFatalFailure())
            return;
        // 70000 bytes: three blocks of the CRC loop, the last one short.
        std::mt19937 rng(7);
        std::vector<std::uint8_t> bytes(70000);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        fs::create_directories(m_dir / "files");
        m_file = m_dir / "files/NewStuff.zip";
        testsupport::WriteFileBytes(m_file, bytes);
    }

    mailproc::HatchRequest Request() const
    {
        mailproc::HatchRequest r;
        r.uplink_zone = 2, r.uplink_net = 5020, r.uplink_node = 1, r.uplink_point = 0;
        r.own_zone = 2, r.own_net = 5020, r.own_node = 1, r.own_point = 42;
        r.file_path = m_file;
        r.password = "secret";
        r.description = "New stuff for the net";
        r.area = "fido.files";
        return r;
    }
    std::string UplinkFolder() const { return Outbound() + "/2_5020_1"; }
    std::vector<std::string> Tics() const
    {
        std::vector<std::string> names;
        if (fs::exists(UplinkFolder()))
            for (const auto& e : fs::directory_iterator(UplinkFolder()))
                if (e.path().extension() == ".TIC")
                    names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string m_file;
};

TEST_F(Hatch, TheTicLineByLineWithTheCrcOfOtherPrograms)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    ASSERT_TRUE(testsupport::RequirePeer("7z"));
    mailproc::HatchRequest r = Request();
    r.replaces = "  oldstuff.zip ";
    r.magic = " STUFF ";
    r.delete_after_sending = true;
    ASSERT_EQ(mailproc::HatchTic(r), 1);

    const std::vector<std::string> tics = Tics();
    ASSERT_EQ(tics.size(), 1u);
    const std::vector<std::string> lines = Lines(testsupport::ReadFileText(tics[0]));
    const std::string crc = PythonCrc(m_file);
    EXPECT_EQ(crc, SevenZipCrc(m_file));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Area FIDO.FILES");
    EXPECT_EQ(lines[1], "Origin 2:5020/1.42");
    EXPECT_EQ(lines[2], "From 2:5020/1.42");
    EXPECT_EQ(lines[3], "Replaces OLDSTUFF.ZIP");
    EXPECT_EQ(lines[4], "Magic STUFF");
    EXPECT_EQ(lines[5], "File NEWSTUFF.ZIP");
    EXPECT_EQ(lines[6], "Desc New stuff for the net");
    EXPECT_EQ(lines[7], "Crc " + crc);
    EXPECT_EQ(lines[8], "Created by " + core::GetVersionText(0));
    // "Path", the own address, then the date as month/day/year and the time.
    ASSERT_EQ(lines[9].size(), std::string("Path 2:5020/1.42 12/31/26 23:59:59").size());
    EXPECT_EQ(lines[9].substr(0, 17), "Path 2:5020/1.42 ");
    EXPECT_EQ(lines[9][19], '/');
    EXPECT_EQ(lines[9][22], '/');
    EXPECT_EQ(lines[9][28], ':');
    EXPECT_EQ(lines[10], "Seenby 2:5020/1.42 ");
    EXPECT_EQ(lines[11], "Pw SECRET");
    // The file goes on the transfer list, '+' asking for it to be deleted once sent; the TIC lies in the folder.
    EXPECT_EQ(testsupport::ReadFileText(UplinkFolder() + "/xfer.fls"), "+" + m_file + "\n");
}

TEST_F(Hatch, AThreeLineDescriptionGivesOneDescAndThreeLDescLines)
{
    mailproc::HatchRequest r = Request();
    r.description = "First line  \r\nSecond line\rThird line \r\n";
    ASSERT_EQ(mailproc::HatchTic(r), 1);
    const std::vector<std::string> lines = Lines(testsupport::ReadFileText(Tics().at(0)));
    std::vector<std::string> descriptions;
    for (const std::string& line : lines)
        if (line.rfind("Desc ", 0) == 0 || line.rfind("LDesc ", 0) == 0)
            descriptions.push_back(line);
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Desc First line", "LDesc First line", "LDesc Second line",
                                                      "LDesc Third line"}));
    EXPECT_EQ(testsupport::ReadFileText(UplinkFolder() + "/xfer.fls"), m_file + "\n");
}

TEST_F(Hatch, AMissingFileHatchesNothingAndSaysNothing)
{
    mailproc::HatchRequest r = Request();
    r.file_path = m_dir / "files/none.zip";
    EXPECT_EQ(mailproc::HatchTic(r), 0);
    EXPECT_TRUE(Tics().empty());
    EXPECT_FALSE(fs::exists(UplinkFolder() + "/xfer.fls"));
    EXPECT_EQ(BoxCount(), 0u);
}

TEST_F(Hatch, ATransferListThatCannotBeWrittenTakesTheTicBack)
{
    fs::create_directories(UplinkFolder() + "/xfer.fls");  // a folder in place of the list
    EXPECT_EQ(mailproc::HatchTic(Request()), 0);
    EXPECT_TRUE(Shown("E_CNAF", m_file));
    EXPECT_TRUE(Tics().empty());
}

TEST(TicNames, TwoInOneSecondAreOneApart)
{
    testsupport::TempDir dir;
    const std::string first = mailproc::MakeTicName(dir.Str(), 0x65F0A1B2);
    EXPECT_EQ(fs::path(first).filename(), "65F0A1B2.TIC");
    testsupport::WriteFileText(first, "");
    EXPECT_EQ(fs::path(mailproc::MakeTicName(dir.Str(), 0x65F0A1B2)).filename(), "65F0A1B3.TIC");
}

TEST(TicCrc, UnreadableFileGivesZero)
{
    testsupport::TempDir dir;
    EXPECT_EQ(mailproc::FileCrc32(dir / "none"), 0u);
    testsupport::WriteFileText(dir / "abc", "abc");
    EXPECT_EQ(mailproc::FileCrc32(dir / "abc"), 0x352441C2u);  // the CRC-32 of "abc"
}

// The hatched TIC and its file arrive at the uplink, which has the echo from the point as its uplink.
TEST_F(Hatch, AHatchedTicIsFiledByTheReceivingSide)
{
    mailproc::HatchRequest r = Request();
    r.description = "New stuff\rfor the net";
    ASSERT_EQ(mailproc::HatchTic(r), 1);
    SetBosses({{"Point", "2:5020/1.42", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "SECRET"}});
    core::CConfigList echoes;
    echoes.AddTail("FIDO.FILES\t2:5020/1.42\tFiles\t" + (m_dir / "echo") + "/\t0\t");
    ASSERT_TRUE(mailproc::SaveTicEchoes(echoes));
    fs::create_directories(m_dir / "echo");
    fs::copy_file(Tics().at(0), InboundFile("0000ABCD.TIC"));
    fs::copy_file(m_file, InboundFile("NEWSTUFF.ZIP"));  // the session sends the names in upper case

    mailproc::TicManager();

    EXPECT_TRUE(fs::exists(m_dir / "echo/NEWSTUFF.ZIP"));
    EXPECT_FALSE(fs::exists(InboundFile("0000ABCD.TIC")));
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "echo/FILES.BBS"), "NEWSTUFF.ZIP New stuff\r\n"
                                                                   "            +for the net\r\n");
    const std::vector<std::string> notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "\rThese TIC-files were received from your uplinks:\r"
                          "\r/File/  *NEWSTUFF.ZIP* /Area/  *FIDO.FILES*\r  /moved to:/    *" +
                              (m_dir / "echo") + "/*\r  /description:/ New stuff\r     for the net\r\r");
}

}  // namespace

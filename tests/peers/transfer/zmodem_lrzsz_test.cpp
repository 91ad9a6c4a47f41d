// Our ZModem sender and receiver against lrzsz's rz and sz: on a socat pty pair and through the relay at a
// line's rate; a receive cut halfway that the next run resumes through ZRPOS, and a send that rz resumes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/peers/transfer/transfer_line.h"
#include "tests/support/peer.h"

namespace {

using peertest::RelayLine;

class ZModemLrzsz : public peertest::TransferLine
{
protected:
    void SetUp() override
    {
        TransferLine::SetUp();
        ASSERT_TRUE(testsupport::RequirePeer("sz"));
        ASSERT_TRUE(testsupport::RequirePeer("rz"));
    }

    // Ours sends the file to rz in rx/; both must end 0 and rz hold the whole file, under its wire name.
    void SendToRz(const std::vector<std::string>& rz_args, const std::vector<std::uint8_t>& bytes)
    {
        std::vector<std::string> rz = {"rz"};
        rz.insert(rz.end(), rz_args.begin(), rz_args.end());
        StartPeer(rz, m_w / "rx");
        StartOurs({"zsend", m_w / "out/data.bin"});
        EXPECT_EQ(WaitOurs(), 0) << Ours();
        EXPECT_EQ(WaitPeer(), 0);
        EXPECT_NE(Ours().find("sent: " + (m_w / "out/data.bin")), std::string::npos) << Ours();
        EXPECT_TRUE(Bytes(m_w / "rx/DATA.BIN") == bytes) << "rz's copy differs";
    }

    // sz sends the file to ours; the exit codes of ours and of sz.
    std::pair<int, int> ReceiveFromSz(const std::vector<std::string>& sz_args)
    {
        std::vector<std::string> sz = {"sz"};
        sz.insert(sz.end(), sz_args.begin(), sz_args.end());
        sz.push_back(m_w / "out/data.bin");
        StartOurs({"zrecv"});
        StartPeer(sz, m_w / "out");
        const int ours = WaitOurs();
        return {ours, WaitPeer()};
    }
};

TEST_F(ZModemLrzsz, OursToRz)
{
    const auto bytes = MakeFile(m_w / "out/data.bin", 300000, 1);
    StartSocatLine();
    SendToRz({"-b"}, bytes);
}

TEST_F(ZModemLrzsz, SzToOursWithItsOptions)
{
    const std::vector<std::vector<std::string>> cases = {{"-b"}, {"-b", "-8"}, {"-b", "-e"}, {"-b", "-w", "16384"}};
    unsigned seed = 10;
    for (const auto& options : cases) {
        SCOPED_TRACE(testing::PrintToString(options));
        const auto bytes = MakeFile(m_w / "out/data.bin", 200000, ++seed);
        std::filesystem::remove(Inbound() + "/data.bin");
        StartSocatLine();
        EXPECT_EQ(ReceiveFromSz(options), std::make_pair(0, 0)) << Ours();
        EXPECT_TRUE(Bytes(Inbound() + "/data.bin") == bytes) << "our copy differs";
        StopLine();
    }
}

TEST_F(ZModemLrzsz, BothWaysThroughTheRelayAtTheLineRate)
{
    const auto out = MakeFile(m_w / "out/data.bin", 40000, 2);
    StartRelayLine({});
    SendToRz({"-b"}, out);
    StopLine();

    const auto in = MakeFile(m_w / "out/data.bin", 40000, 3);
    StartRelayLine({});
    EXPECT_EQ(ReceiveFromSz({"-b"}), std::make_pair(0, 0)) << Ours();
    EXPECT_TRUE(Bytes(Inbound() + "/data.bin") == in) << "our copy differs";
}

TEST_F(ZModemLrzsz, AReceiveCutHalfwayResumesThroughZrpos)
{
    const auto bytes = MakeFile(m_w / "out/data.bin", 160000, 4);
    StartRelayLine({0, 80000});
    const auto [ours, sz] = ReceiveFromSz({"-b"});
    EXPECT_NE(ours, 0) << Ours();
    EXPECT_NE(sz, 0);
    EXPECT_FALSE(Bytes(Inbound() + "/data.bin") == bytes);
    StopLine();

    ClearSessionLog();
    StartRelayLine({0, 0});
    EXPECT_EQ(ReceiveFromSz({"-b"}), std::make_pair(0, 0)) << Ours();
    EXPECT_TRUE(Bytes(Inbound() + "/data.bin") == bytes) << "our copy differs";
    // Our ZRPOS after the ZFILE named where the broken copy ended, not 0.
    const std::string log = SessionLog();
    const std::size_t file = log.find("Recieve: data.bin");
    ASSERT_NE(file, std::string::npos) << log;
    const std::size_t rpos = log.find("zshhdr: 9 ", file);
    ASSERT_NE(rpos, std::string::npos) << log;
    EXPECT_NE(log.compare(rpos, 12, "zshhdr: 9 0\n"), 0) << log.substr(rpos, 40);
}

TEST_F(ZModemLrzsz, RzResumesFromTheOffsetItAsksFor)
{
    const auto bytes = MakeFile(m_w / "out/data.bin", 250000, 5);
    std::filesystem::create_directories(m_w / "rx");
    testsupport::WriteFileBytes(m_w / "rx/DATA.BIN", {bytes.begin(), bytes.begin() + 100000});
    StartSocatLine();
    SendToRz({"-b", "-r"}, bytes);
    // The first data subpacket, after the one of the ZFILE, starts where rz asked: past 0 (it resumed) and not
    // past the 100000 bytes it holds (it backs up to a block of its own).
    const std::string log = SessionLog();
    const std::size_t first = log.find("zsdata: ", log.find("zsdata: ") + 1);
    ASSERT_NE(first, std::string::npos) << log;
    const std::size_t from = log.find(" from ", first);
    ASSERT_NE(from, std::string::npos);
    const long offset = std::stol(log.substr(from + 6, 8), nullptr, 16);
    EXPECT_GT(offset, 0);
    EXPECT_LE(offset, 100000);
}

}  // namespace

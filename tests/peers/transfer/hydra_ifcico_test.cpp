// Our calling side (the handshake, then Hydra or ZedZap) against ifcico answering with -r0, through the relay:
// files both ways at the line's rate, an empty send list, ZedZap when we offer no Hydra, and a line cut halfway
// through a receive that the next call resumes from the broken copy. We are 2:999/1, ifcico is B = 2:999/2.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/peers/support/ifcico_node.h"
#include "tests/peers/transfer/transfer_line.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;
using peertest::RelayLine;

class HydraIfcico : public peertest::TransferLine
{
protected:
    void SetUp() override
    {
        TransferLine::SetUp();
        ASSERT_TRUE(fs::exists(peertest::kIfcico)) << "ifcico is missing (package ifcico)";
        std::string error;
        ASSERT_TRUE(peertest::WriteIfcicoNode(m_w.Str(), "B", "2:999/2", "password\t2:999/1 SECRET\n", error)) << error;
    }

    // ifcico's hold file for us: its file pub/b2a.bin in outb/03e70001.hlo.
    std::vector<std::uint8_t> HoldForUs(std::size_t size, unsigned seed)
    {
        const auto bytes = MakeFile(m_w / "B/pub/b2a.bin", size, seed);
        testsupport::WriteFileText(m_w / "B/outb/03e70001.hlo", m_w / "B/pub/b2a.bin\n");
        return bytes;
    }

    // One call: ifcico answering on ttyB, our side calling on ttyA with the files; our exit code.
    int Call(const std::vector<std::string>& options, const std::vector<std::string>& files)
    {
        for (const auto& e : fs::directory_iterator(m_w / "B/outb")) {
            if (e.path().extension() == ".sts")
                fs::remove(e.path());
        }
        StartPeer({peertest::kIfcico, "-I", m_w / "B/config", "-x", "jk", "-r0"}, m_w / "B");
        std::vector<std::string> args = {"call", "--address", "2:999/1", "--password", "secret"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), files.begin(), files.end());
        StartOurs(args);
        const int ours = WaitOurs();
        int code = 0;
        (void)m_peer.Wait(peertest::kTransferLimitMs, code);  // it ends with the call
        return ours;
    }

    // True when a file in the folder holds exactly these bytes (the name is the sender's: ifcico's Hydra
    // offers DOS names).
    static bool Holds(const std::string& folder, const std::vector<std::uint8_t>& bytes)
    {
        if (!fs::exists(folder))
            return false;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.is_regular_file() && Bytes(e.path().string()) == bytes)
                return true;
        }
        return false;
    }

    std::string IfcicoLog() const { return testsupport::ReadFileText(m_w / "B/log/iflog"); }
};

TEST_F(HydraIfcico, FilesBothWaysAtTheLineRate)
{
    const auto ours = MakeFile(m_w / "out/a2b.bin", 300000, 1);
    const auto theirs = HoldForUs(100000, 2);
    StartRelayLine({});
    EXPECT_EQ(Call({}, {m_w / "out/a2b.bin"}), 0) << Ours();
    EXPECT_NE(Ours().find("protocol: hydra\n"), std::string::npos) << Ours();
    EXPECT_NE(Ours().find("sent: " + (m_w / "out/a2b.bin")), std::string::npos) << Ours();
    EXPECT_TRUE(Holds(m_w / "B/inb", ours)) << IfcicoLog();
    EXPECT_TRUE(Holds(Inbound(), theirs)) << Ours();
    EXPECT_NE(IfcicoLog().find("Hydra send"), std::string::npos) << IfcicoLog();
}

TEST_F(HydraIfcico, AnEmptySendListOnBothSides)
{
    StartRelayLine({0, 0});
    EXPECT_EQ(Call({}, {}), 0) << Ours();
    EXPECT_NE(Ours().find("protocol: hydra\n"), std::string::npos) << Ours();
    EXPECT_EQ(Ours().find("sent: "), std::string::npos) << Ours();
    for (const auto& e : fs::directory_iterator(m_w / "B/inb"))
        EXPECT_FALSE(e.is_regular_file()) << e.path();
}

TEST_F(HydraIfcico, ZedZapWhenWeOfferNoHydra)
{
    const auto ours = MakeFile(m_w / "out/a2b.bin", 120000, 3);
    const auto theirs = HoldForUs(80000, 4);
    StartRelayLine({0, 0});
    EXPECT_EQ(Call({"--no-hydra"}, {m_w / "out/a2b.bin"}), 0) << Ours();
    EXPECT_NE(Ours().find("protocol: zmodem\n"), std::string::npos) << Ours();
    EXPECT_TRUE(Holds(m_w / "B/inb", ours)) << IfcicoLog();
    EXPECT_TRUE(Holds(Inbound(), theirs)) << Ours();
}

TEST_F(HydraIfcico, ACutReceiveResumesInTheNextCall)
{
    const auto theirs = HoldForUs(300000, 5);
    StartRelayLine({0, 150000});
    EXPECT_NE(Call({}, {}), 0) << Ours();
    StopLine();
    EXPECT_FALSE(Holds(Inbound(), theirs));
    const auto broken = Bytes(Inbound() + "/TEMP/BAD-XFER.000");
    ASSERT_FALSE(broken.empty()) << SessionLog();
    EXPECT_TRUE(std::equal(broken.begin(), broken.end(), theirs.begin())) << "the broken copy is not a start";

    ClearSessionLog();
    StartRelayLine({0, 0});
    EXPECT_EQ(Call({}, {}), 0) << Ours();
    EXPECT_NE(SessionLog().find("+HRECV: Resuming from offset " + std::to_string(broken.size())), std::string::npos)
        << SessionLog();
    EXPECT_TRUE(Holds(Inbound(), theirs)) << Ours();
    EXPECT_FALSE(fs::exists(Inbound() + "/TEMP/BAD-XFER.000"));
}

}  // namespace

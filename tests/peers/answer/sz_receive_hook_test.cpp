// sz sends to our protocol library's receive with the answer session's hook: names as a remote may send them stay
// inside the inbound, and a file whose line was cut is resumed by the next call from the part left in TEMP.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "mailer/answer/receive_hook.h"
#include "mailer/protocols/zmodem/zmodem_library_engine.h"
#include "platform/serial/com_port.h"
#include "platform/serial/tty_device.h"
#include "tests/mailer/transfer/transfer_station.h"
#include "tests/peers/support/peer_process.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;
namespace ps = platform::serial;
namespace zl = platform::zmodemlib;

constexpr ps::Port kPort = 60;
constexpr int kLimitMs = 120000;

std::string Bin(const std::string& name)
{
    return testsupport::BinaryDir() + "/bin/" + name;
}

class SzToOurHook : public mailertest::TransferStation
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::RequirePeer("sz"));
        ASSERT_TRUE(testsupport::RequirePeer("python3"));
        TransferStation::SetUp();
        mailer::InstallZModemLibrary();
    }
    void TearDown() override
    {
        ps::ComClosePort(kPort);
        m_sz.Stop();
        m_line.Stop();
        TransferStation::TearDown();
    }

    // The relay between our end (lineA) and sz's (lineB), cut after so many bytes (0: never).
    void StartLine(long cut_after)
    {
        const std::string log = m_dir / ("relay" + std::to_string(++m_lines) + ".log");
        fs::remove(m_dir / "lineA");
        fs::remove(m_dir / "lineB");
        ASSERT_TRUE(m_line.Start({{"python3", Bin("relay.py"), m_dir / "lineA", m_dir / "lineB", "--rate", "0",
                                   "--cut-after", std::to_string(cut_after), "--log", log},
                                  "",
                                  "",
                                  {}}));
        ASSERT_TRUE(peertest::WaitForText(log, "ready\n", 10000));
    }

    // sz in the folder sends the names given; our receive's status and sz's exit code.
    std::pair<int, int> Receive(const std::string& folder, const std::vector<std::string>& names)
    {
        std::string error;
        std::unique_ptr<ps::Line> line = ps::OpenTtyDevice(fs::canonical(m_dir / "lineA").string(), error);
        EXPECT_TRUE(line) << error;
        if (!line)
            return {-1, -1};
        ps::ComAttachLine(kPort, std::move(line));
        std::vector<std::string> argv = {"env", "-C", folder, "sz", "-f"};
        argv.insert(argv.end(), names.begin(), names.end());
        EXPECT_TRUE(m_sz.Start({argv, fs::canonical(m_dir / "lineB").string(), m_dir / "sz.log", {}}));
        mailer::ReceiveHookOptions options;
        options.inbound = Inbound();
        options.temp = Temp();
        options.crash_file = m_dir / "vesk.zcr";
        std::string dir = Temp();
        const int status = zl::ZModemReceive(kPort, dir, mailer::MakeZmodemReceiveHook(options), 0);
        ps::ComClosePort(kPort);
        int code = -1;
        EXPECT_TRUE(m_sz.Wait(kLimitMs, code)) << "sz did not end";
        return {status, code};
    }

    std::string Bytes(const std::string& path) const
    {
        return fs::exists(path) ? testsupport::ReadFileText(path) : std::string();
    }

    peertest::PeerProcess m_line;
    peertest::PeerProcess m_sz;
    int m_lines = 0;
};

TEST_F(SzToOurHook, NamesWithFoldersArriveAsTheirLastComponent)
{
    const std::string work = m_dir / "sz/a/b";
    fs::create_directories(work);
    MakeFile(m_dir / "sz/x", 3000, 1);
    MakeFile(m_dir / "abs/y", 2000, 2);
    MakeFile(work + "/a\\b", 1000, 3);
    StartLine(0);
    const auto [ours, sz] = Receive(work, {"../../x", (m_dir / "abs/y"), "a\\b"});
    EXPECT_EQ(ours, 3);
    EXPECT_EQ(sz, 0) << Bytes(m_dir / "sz.log");
    EXPECT_EQ(Bytes(Inbound() + "/x"), Bytes(m_dir / "sz/x"));
    EXPECT_EQ(Bytes(Inbound() + "/y"), Bytes(m_dir / "abs/y"));
    EXPECT_EQ(Bytes(Inbound() + "/b"), Bytes(work + "/a\\b"));
    // Nothing landed beside or above the inbound.
    std::size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(Inbound()))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3u);
    EXPECT_FALSE(fs::exists(m_dir / "x"));  // "../../x" from TEMP
}

TEST_F(SzToOurHook, ALineCutMidFileLeavesThePartAndTheNextCallResumes)
{
    const std::string work = m_dir / "out";
    MakeFile(work + "/DATA.BIN", 160000, 4);
    StartLine(80000);
    const auto [ours, sz] = Receive(work, {"DATA.BIN"});
    EXPECT_LT(ours, 0);
    EXPECT_NE(sz, 0);
    m_line.Stop();
    ASSERT_TRUE(fs::exists(Temp() + "/DATA.BIN"));
    const auto part = fs::file_size(Temp() + "/DATA.BIN");
    EXPECT_GT(part, 0u);
    EXPECT_LT(part, 160000u);
    EXPECT_FALSE(fs::exists(Inbound() + "/DATA.BIN"));

    StartLine(0);
    EXPECT_EQ(Receive(work, {"DATA.BIN"}), std::make_pair(1, 0)) << Bytes(m_dir / "sz.log");
    EXPECT_TRUE(m_receiver.HasLine("ZModem Crash Recovery"));
    EXPECT_TRUE(m_receiver.HasLine("Resuming from Byte " + std::to_string(part)));
    EXPECT_EQ(Bytes(Inbound() + "/DATA.BIN"), Bytes(work + "/DATA.BIN"));
    EXPECT_FALSE(fs::exists(Temp() + "/DATA.BIN"));
}

}  // namespace

#include "tests/peers/transfer/transfer_line.h"

#include <filesystem>
#include <random>

#include "tests/support/peer.h"

namespace peertest {

namespace fs = std::filesystem;

namespace {

std::string Bin(const std::string& name)
{
    return testsupport::BinaryDir() + "/bin/" + name;
}

std::string ReadIfExists(const std::string& path)
{
    return fs::exists(path) ? testsupport::ReadFileText(path) : std::string();
}

}  // namespace

void TransferLine::SetUp()
{
    ASSERT_TRUE(testsupport::RequirePeer("socat"));
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    ASSERT_TRUE(testsupport::RequirePeer("env"));
    fs::create_directories(m_w / "locks");
    fs::create_directories(m_w / "us/Inbound/TEMP");
    WriteStation("");
}

void TransferLine::TearDown()
{
    m_peer.Stop();
    m_ours.Stop();
    m_line.Stop();
}

void TransferLine::WriteStation(const std::string& more)
{
    testsupport::WriteFileText(m_w / "us/vesk.ini", "[Common]\r\n"
                                                    "SystemName=Vesk Point\r\n"
                                                    "Location=Test Lab\r\n"
                                                    "FirstName=Ann\r\n"
                                                    "SecondName=Sysop\r\n"
                                                    "Telephone=-Unpublished-\r\n" +
                                                        more);
}

void TransferLine::StartSocatLine()
{
    fs::remove(m_w / "ttyA");
    fs::remove(m_w / "ttyB");
    ASSERT_TRUE(m_line.Start(
        {{"socat", "-d", "-d", "pty,raw,echo=0,link=" + (m_w / "ttyA"), "pty,raw,echo=0,link=" + (m_w / "ttyB")},
         "",
         m_w / "socat.log",
         {}}));
    ASSERT_TRUE(WaitForPath(m_w / "ttyA", 10000));
    ASSERT_TRUE(WaitForPath(m_w / "ttyB", 10000));
}

void TransferLine::StartRelayLine(const RelayLine& line)
{
    const std::string log = m_w / ("relay" + std::to_string(++m_lines) + ".log");
    ASSERT_TRUE(m_line.Start({{"python3", Bin("relay.py"), m_w / "ttyA", m_w / "ttyB", "--rate",
                               std::to_string(line.rate), "--cut-after", std::to_string(line.cut_after), "--log", log},
                              "",
                              "",
                              {}}));
    ASSERT_TRUE(WaitForText(log, "ready\n", 10000));
}

void TransferLine::StopLine()
{
    m_line.Stop();
}

void TransferLine::StartOurs(const std::vector<std::string>& args)
{
    ++m_runs;
    std::vector<std::string> argv = {Bin("session_tool"),
                                     args.front(),
                                     "--data",
                                     m_w / "us",
                                     "--device",
                                     fs::canonical(m_w / "ttyA").string(),
                                     "--lock-dir",
                                     m_w / "locks",
                                     "--report",
                                     m_w / ("report" + std::to_string(m_runs) + ".txt")};
    argv.insert(argv.end(), args.begin() + 1, args.end());
    ASSERT_TRUE(m_ours.Start({argv, "", m_w / ("ours" + std::to_string(m_runs) + ".log"), {}}));
}

void TransferLine::StartPeer(const std::vector<std::string>& argv, const std::string& folder)
{
    fs::create_directories(folder);
    std::vector<std::string> in_folder = {"env", "-C", folder};
    in_folder.insert(in_folder.end(), argv.begin(), argv.end());
    ASSERT_TRUE(m_peer.Start({in_folder, fs::canonical(m_w / "ttyB").string(), m_w / "peer.log", {}}));
}

int TransferLine::WaitOurs()
{
    int code = -1;
    EXPECT_TRUE(m_ours.Wait(kTransferLimitMs, code)) << "our side did not end";
    return code;
}

int TransferLine::WaitPeer()
{
    int code = -1;
    EXPECT_TRUE(m_peer.Wait(kTransferLimitMs, code)) << "the peer did not end\n" << ReadIfExists(m_w / "peer.log");
    return code;
}

std::string TransferLine::Ours() const
{
    const std::string n = std::to_string(m_runs);
    return ReadIfExists(m_w / ("ours" + n + ".log")) + ReadIfExists(m_w / ("report" + n + ".txt"));
}

std::string TransferLine::SessionLog() const
{
    return ReadIfExists(m_w / "us/session.log");
}

void TransferLine::ClearSessionLog() const
{
    fs::remove(m_w / "us/session.log");
}

std::string TransferLine::Inbound() const
{
    return m_w / "us/Inbound";
}

std::vector<std::uint8_t> TransferLine::MakeFile(const std::string& path, std::size_t size, unsigned seed)
{
    fs::create_directories(fs::path(path).parent_path());
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    testsupport::WriteFileBytes(path, bytes);
    return bytes;
}

std::vector<std::uint8_t> TransferLine::Bytes(const std::string& path)
{
    return fs::exists(path) ? testsupport::ReadFileBytes(path) : std::vector<std::uint8_t>();
}

}  // namespace peertest

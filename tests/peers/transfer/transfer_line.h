#pragma once
// The line and our station for the transfer peer tests: a socat pty pair or the relay (a capped rate, a cut
// after so many bytes), our session tool on one end, a peer on the other, random files and their comparison.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/peers/support/peer_process.h"
#include "tests/support/temp_dir.h"

namespace peertest {

inline constexpr int kTransferLimitMs = 180000;  // a whole session at the capped rate, and some
inline constexpr int kCappedRate = 11520;        // bytes per second of a 115200 baud line

struct RelayLine
{
    int rate = kCappedRate;  // 0: as fast as the ptys go
    std::int64_t cut_after = 0;
};

class TransferLine : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Our station's vesk.ini: its identity and the lines given (a [Bosses] section).
    void WriteStation(const std::string& more);
    // The two ends, m_w/"ttyA" (ours) and m_w/"ttyB" (the peer's), joined by socat or by the relay.
    void StartSocatLine();
    void StartRelayLine(const RelayLine& line);
    void StopLine();

    // Our session tool on ttyA: the mode and its arguments after the data folder and the device.
    void StartOurs(const std::vector<std::string>& args);
    // The peer program on ttyB as its standard input and output, run in the folder.
    void StartPeer(const std::vector<std::string>& argv, const std::string& folder);
    // Exit codes; -1 when it did not end in time.
    int WaitOurs();
    int WaitPeer();

    std::string Ours() const;        // the session tool's output and its report
    std::string SessionLog() const;  // our engines' trace
    void ClearSessionLog() const;
    std::string Inbound() const;  // our station's inbound

    // A file of random bytes from the seed; the bytes.
    std::vector<std::uint8_t> MakeFile(const std::string& path, std::size_t size, unsigned seed);
    // The file's bytes, empty when it is missing.
    static std::vector<std::uint8_t> Bytes(const std::string& path);

    testsupport::TempDir m_w;
    PeerProcess m_line;
    PeerProcess m_ours;
    PeerProcess m_peer;
    int m_runs = 0;
    int m_lines = 0;
};

}  // namespace peertest

#pragma once
// A station for handshake tests: a data folder with its profile (identity texts, diagnostic level), the boss
// list, the mailer window's lines as a recording receiver sees them, and the wire helpers a scripted remote
// needs (packets cut from what it heard, EMSI_DAT framed by a CRC of the test's own).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/logs/status_channel.h"
#include "platform/serial/line_pair.h"
#include "tests/support/temp_dir.h"

namespace mailertest {

class RecordingReceiver : public core::StatusReceiver
{
public:
    int OnStatusCommand(const std::string& text) override;
    // The texts of the "MAILER_ADD_LISTBOX" commands.
    std::vector<std::string> MailerLines();
    bool HasLine(const std::string& line);

private:
    std::mutex m_lock;
    std::vector<std::string> m_lines;
};

struct BossEntry
{
    std::string address;
    std::string own_address;
    std::string password;
};

class EmsiStation : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The boss list of the run (fields 1 address, 4 own address, 5 session password).
    void SetBosses(const std::vector<BossEntry>& bosses);
    void SetDiagnosticLevel(int level);

    testsupport::TempDir m_dir;
    RecordingReceiver m_receiver;
};

// One packet as a remote sees it on the wire.
struct WirePacket
{
    std::string name;  // "EMSI_REQ", "EMSI_DAT", ...
    std::string data;  // of an EMSI_DAT
    bool crc_ok = false;
};

// Cuts the complete packets from the front of what was heard; bytes before a packet are dropped, an
// incomplete packet at the end stays in the text.
std::vector<WirePacket> TakePackets(std::string& heard);

// Makes the side of the pair a scripted answering side: EMSI_REQ (after the delay) for the first CR that it
// hears, then react() for each packet that it hears whole (react may be empty).
using PacketReaction = std::function<void(platform::serial::ScriptedPeer&, const WirePacket&)>;
void ScriptAnswerer(platform::serial::LinePair& pair, int side, PacketReaction react, int request_delay_ms = 0);

// CRC-16/XMODEM bit by bit, and an EMSI_DAT framed with it.
std::uint16_t BitwiseCrc16(std::string_view text);
std::string FrameDat(std::string_view data, std::string_view length_digits = {});
std::string ShortPacket(std::string_view name);

// A data field of a remote as ifcico sends it (addresses, password and link codes put in).
std::string IfcicoStyleDat(std::string_view addresses, std::string_view password, std::string_view link_codes,
                           std::string_view compat_codes);

}  // namespace mailertest

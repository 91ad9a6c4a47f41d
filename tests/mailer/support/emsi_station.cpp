#include "tests/mailer/support/emsi_station.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "core/logs/job_log.h"
#include "core/logs/mailer_log.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"

namespace mailertest {

namespace {

constexpr std::string_view kWindowCommand = "MAILER_ADD_LISTBOX ";

std::string Hex4(unsigned v)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", v & 0xFFFF);
    return text;
}

bool IsHex4(std::string_view s)
{
    if (s.size() != 4)
        return false;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

}  // namespace

int RecordingReceiver::OnStatusCommand(const std::string& text)
{
    std::lock_guard guard(m_lock);
    if (text.starts_with(kWindowCommand))
        m_lines.push_back(text.substr(kWindowCommand.size()));
    return 1;
}

std::vector<std::string> RecordingReceiver::MailerLines()
{
    std::lock_guard guard(m_lock);
    return m_lines;
}

bool RecordingReceiver::HasLine(const std::string& line)
{
    std::lock_guard guard(m_lock);
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

void EmsiStation::SetUp()
{
    testsupport::WriteFileText(m_dir / "vesk.ini", "[Common]\r\n"
                                                   "SystemName=Point [One]\r\n"
                                                   "Location=Somewhere {far}\r\n"
                                                   "FirstName=Ann\r\n"
                                                   "SecondName=Sysop\r\n"
                                                   "Telephone=-Unpublished-\r\n");
    core::SetProfileFileName(m_dir / "vesk.ini");
    core::LoadBasePaths(m_dir.Str());
    core::ResetLogSession();
    core::SetStatusReceiver(&m_receiver);
    core::SetOwnAkaList(core::CConfigList());
    SetBosses({});
}

void EmsiStation::TearDown()
{
    core::SetStatusReceiver(nullptr);
    core::CloseMailerDiagnosticsFile();
    core::SetDiagnosticLevel(0);
}

void EmsiStation::SetBosses(const std::vector<BossEntry>& bosses)
{
    core::CConfigList list;
    for (const BossEntry& b : bosses)
        list.AddTail("Boss\t" + b.address + "\t\t\t" + b.own_address + "\t" + b.password);
    core::SetBossList(list);
}

void EmsiStation::SetDiagnosticLevel(int level)
{
    core::SetDiagnosticLevel(level);
}

std::vector<WirePacket> TakePackets(std::string& heard)
{
    std::vector<WirePacket> packets;
    for (;;) {
        const std::size_t at = heard.find("**EMSI_");
        if (at == std::string::npos) {
            if (heard.size() > 16)
                heard.erase(0, heard.size() - 16);  // a packet's start may still be coming
            return packets;
        }
        if (heard.size() < at + 14)
            return packets;
        WirePacket p;
        p.name = heard.substr(at + 2, 8);
        if (p.name == "EMSI_DAT") {
            const std::string length = heard.substr(at + 10, 4);
            if (!IsHex4(length)) {
                heard.erase(0, at + 2);
                continue;
            }
            const std::size_t n = std::stoul(length, nullptr, 16);
            if (heard.size() < at + 14 + n + 4)
                return packets;
            p.data = heard.substr(at + 14, n);
            const std::string crc = heard.substr(at + 14 + n, 4);
            p.crc_ok = IsHex4(crc) && std::stoul(crc, nullptr, 16) == BitwiseCrc16("EMSI_DAT" + length + p.data);
            heard.erase(0, at + 14 + n + 4);
        } else {
            p.crc_ok = heard.substr(at + 10, 4) == Hex4(BitwiseCrc16(p.name));
            heard.erase(0, at + 14);
        }
        packets.push_back(std::move(p));
    }
}

void ScriptAnswerer(platform::serial::LinePair& pair, int side, PacketReaction react, int request_delay_ms)
{
    struct Heard
    {
        std::string text;
        bool asked = false;
    };
    auto heard = std::make_shared<Heard>();
    pair.SetScript(side,
                   [heard, react, request_delay_ms](platform::serial::ScriptedPeer& peer, std::string_view arrived) {
                       if (!heard->asked && arrived.find('\r') != std::string_view::npos) {
                           heard->asked = true;
                           peer.Send(ShortPacket("EMSI_REQ"), request_delay_ms);
                       }
                       heard->text.append(arrived);
                       for (const WirePacket& p : TakePackets(heard->text)) {
                           if (react)
                               react(peer, p);
                       }
                   });
}

std::uint16_t BitwiseCrc16(std::string_view text)
{
    unsigned crc = 0;
    for (char c : text) {
        crc ^= static_cast<unsigned>(static_cast<unsigned char>(c)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1;
    }
    return static_cast<std::uint16_t>(crc);
}

std::string FrameDat(std::string_view data, std::string_view length_digits)
{
    const std::string length =
        length_digits.empty() ? Hex4(static_cast<unsigned>(data.size())) : std::string(length_digits);
    return "**EMSI_DAT" + length + std::string(data) + Hex4(BitwiseCrc16("EMSI_DAT" + length + std::string(data))) +
           "\r";
}

std::string ShortPacket(std::string_view name)
{
    return "**" + std::string(name) + Hex4(BitwiseCrc16(name)) + "\r";
}

std::string IfcicoStyleDat(std::string_view addresses, std::string_view password, std::string_view link_codes,
                           std::string_view compat_codes)
{
    return "{EMSI}{" + std::string(addresses) + "}{" + std::string(password) + "}{" + std::string(link_codes) + "}{" +
           std::string(compat_codes) +
           "}{FE}{ifcico}{2.14-tx8.10}{Thu Mar 23 09:30:41 2023}{TRX#}{[6B316D85]}{TZUTC}{[+0000]}{IDENT}"
           "{[Test B][Nowhere][Sysop B][00-0-00000B][33600][XA,V34,CM]}";
}

}  // namespace mailertest

#pragma once
// A station for outbound scan tests: a data folder with its profile, outbound and message base, boss lines, a
// node look-up that knows the systems a test lists, the mailer's lines recorded, and a reader of the packets the
// scan leaves in the outbound.

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/address/node_lookup_service.h"
#include "core/logs/status_channel.h"
#include "core/msgbase/mail_header.h"
#include "mailproc/packets/packet_header.h"
#include "mailproc/packets/packet_reader.h"
#include "tests/core/msgbase/base_fixture.h"

namespace scanfix {

// Knows the addresses listed in it; every other look-up finds nothing.
class FakeNodelist final : public core::NodeLookupService
{
public:
    std::set<std::tuple<int, int, int, int>> listed;
    std::vector<std::tuple<int, int, int, int>> asked;

    int FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out) override;
    int FindNodesByName(std::string_view, int& count, std::vector<core::NodeInfo>&) override;
    int FindNodesBySubstring(std::string_view, int& count, std::vector<core::NodeInfo>&) override;
    int FindNodesByWords(std::string_view, int& count, std::vector<core::NodeInfo>&) override;
};

struct OutMail
{
    std::string from = "Point User";
    std::string to = "Boss Sysop";
    std::string subject = "Hello";
    core::MailHeader::Address origin{2, 5020, 1, 42};
    core::MailHeader::Address destination{2, 5020, 1, 0};
    std::uint16_t attributes = 0;
    std::uint32_t status = core::kMailToExport;
    std::string text = "Line one\rLine two\r";
    std::uint16_t route_zone = 0, route_net = 0;
    std::int32_t route_node = 0;
};

struct ReadPacket
{
    std::string path;
    mailproc::PacketHeader header;
    std::vector<mailproc::PacketMail> mails;
    bool complete = false;  // ended at its terminator
};

class ScanTest : public fixture::MsgBaseTest, public core::StatusReceiver
{
protected:
    void SetUp() override;
    void TearDown() override;
    int OnStatusCommand(const std::string& text) override;

    // Boss lines from their fields: address, own address, packer, packet password, rule.
    void SetBosses(const std::vector<std::vector<std::string>>& bosses);
    void WriteProfile(const std::string& section, const std::string& key, const std::string& value);
    int AddEchoArea(const std::string& tag, const std::string& uplink);
    // Stores the mail in the area and sets the area's scan flag; the mail's index in its area.
    int AddMail(int area, const OutMail& mail);
    core::MailHeader Header(int area, int n) const;
    void Scan();

    std::string Outbound() const { return m_dir / "Outbound"; }
    std::string Folder(const std::string& dir_form) const { return Outbound() + "/" + dir_form; }
    // Every packet of the folder in name order, read with the station's reader.
    std::vector<ReadPacket> Packets(const std::string& folder) const;
    std::vector<std::string> Names(const std::string& folder) const;
    bool Logged(const std::string& line) const;  // a mailer line equal to it
    int CountLogged(const std::string& line) const;

    FakeNodelist m_nodes;
    std::vector<std::string> m_lines;  // the mailer window's lines
};

}  // namespace scanfix

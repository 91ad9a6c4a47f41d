#include "tests/mailproc/scanner/scan_fixture.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "core/config/config_list.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/packers/packer_table.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/packets/byte_source.h"
#include "mailproc/scanner/outbound_scanner.h"
#include "platform/win/profile.h"

namespace scanfix {

namespace {
std::mutex g_lines_lock;
constexpr std::string_view kMailerLine = "MAILER_ADD_LISTBOX ";
}  // namespace

int FakeNodelist::FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out)
{
    asked.emplace_back(zone, net, node, point);
    out = core::NodeInfo{};
    if (!listed.count({zone, net, node, point}))
        return 0;
    out.zone = static_cast<std::uint16_t>(zone);
    out.net = static_cast<std::uint16_t>(net);
    out.node = static_cast<std::uint16_t>(node);
    out.point = static_cast<std::uint16_t>(point);
    out.system = "Listed";
    return 1;
}

int FakeNodelist::FindNodesByName(std::string_view, int& count, std::vector<core::NodeInfo>&)
{
    count = 0;
    return 0;
}

int FakeNodelist::FindNodesBySubstring(std::string_view, int& count, std::vector<core::NodeInfo>&)
{
    count = 0;
    return 0;
}

int FakeNodelist::FindNodesByWords(std::string_view, int& count, std::vector<core::NodeInfo>&)
{
    count = 0;
    return 0;
}

void ScanTest::SetUp()
{
    MsgBaseTest::SetUp();
    const std::string ini = m_dir / "vesk.ini";
    testsupport::WriteFileText(ini, "[Common]\nBasePath=" + m_dir.Str() + "\nMsgBasePath=" + Base() +
                                        "\nInboundPath=" + (m_dir / "Inbound") + "\nOutboundPath=" + Outbound() +
                                        "\nFirstName=Point\nSecondName=User\nNoInfoNewArea=1\n");
    core::SetProfileFileName(ini);
    core::LoadBasePaths(m_dir.Str());
    core::LoadPackerTable(true);
    ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
    ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
    core::SetNodeLookupService(&m_nodes);
    core::SetStatusReceiver(this);
}

void ScanTest::TearDown()
{
    core::SetStatusReceiver(nullptr);
    core::SetNodeLookupService(nullptr);
    core::SetBossList(core::CConfigList{});
    MsgBaseTest::TearDown();
}

int ScanTest::OnStatusCommand(const std::string& text)
{
    if (text.starts_with(kMailerLine)) {
        std::lock_guard lock(g_lines_lock);
        m_lines.push_back(text.substr(kMailerLine.size()));
    }
    return 1;
}

void ScanTest::SetBosses(const std::vector<std::vector<std::string>>& bosses)
{
    core::CConfigList list;
    for (const auto& b : bosses) {
        // Fields: 0 name, 1 address, 4 own address, 6 packer, 18 packet password, 19 rule.
        std::vector<std::string> fields(20);
        fields[0] = "Boss";
        fields[1] = b.at(0);
        fields[4] = b.at(1);
        fields[6] = b.size() > 2 ? b[2] : "";
        fields[18] = b.size() > 3 ? b[3] : "";
        fields[19] = b.size() > 4 ? b[4] : "";
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i)
            line += (i ? "\t" : "") + fields[i];
        list.AddTail(line);
    }
    core::SetBossList(list);
}

void ScanTest::WriteProfile(const std::string& section, const std::string& key, const std::string& value)
{
    ASSERT_TRUE(platform::win::WriteProfileString(core::ProfileFileName(), section, key, value));
}

int ScanTest::AddEchoArea(const std::string& tag, const std::string& uplink)
{
    core::AreaRecord r;
    r.tag.Set(tag);
    int index = -1;
    EXPECT_EQ(core::DbAddArea(r, index, uplink.c_str(), true), core::AREADB_OK);
    return index;
}

int ScanTest::AddMail(int area, const OutMail& m)
{
    core::MailHeader h;
    h.from.Set(m.from);
    h.to.Set(m.to);
    h.subject.Set(m.subject);
    h.date.Set(fixture::FidoDate(1767268800));
    h.status = m.status;
    h.attributes = m.attributes;
    h.origin = m.origin;
    h.destination = m.destination;
    h.route_zone = m.route_zone;
    h.route_net = m.route_net;
    h.route_node = m.route_node;
    EXPECT_EQ(core::DbAddMail(area, h, m.text), core::AREADB_OK);
    EXPECT_EQ(core::DbSetAreaScanFlag(area, 1), core::AREADB_OK);
    return h.index;
}

core::MailHeader ScanTest::Header(int area, int n) const
{
    core::MailHeader h;
    EXPECT_EQ(core::DbGetHdrByIndex(area, n, h), core::AREADB_OK);
    return h;
}

void ScanTest::Scan()
{
    EXPECT_EQ(mailproc::OutboundScanner(), 1);
}

std::vector<std::string> ScanTest::Names(const std::string& folder) const
{
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(folder))
        return names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<ReadPacket> ScanTest::Packets(const std::string& folder) const
{
    std::vector<ReadPacket> out;
    for (const auto& name : Names(folder)) {
        if (!name.ends_with(".pkt") && !name.ends_with(".PKT"))
            continue;
        ReadPacket p;
        p.path = folder + "/" + name;
        mailproc::ByteSource source;
        EXPECT_TRUE(source.Open(p.path));
        mailproc::PacketReader reader(source, {});
        EXPECT_TRUE(reader.ReadHeader()) << p.path;
        p.header = reader.Header();
        for (;;) {
            mailproc::PacketMail mail;
            const auto step = reader.Next(mail);
            if (step != mailproc::PacketReader::Step::Mail) {
                p.complete = step == mailproc::PacketReader::Step::End;
                break;
            }
            p.mails.push_back(std::move(mail));
        }
        out.push_back(std::move(p));
    }
    return out;
}

bool ScanTest::Logged(const std::string& line) const
{
    return CountLogged(line) > 0;
}

int ScanTest::CountLogged(const std::string& line) const
{
    std::lock_guard lock(g_lines_lock);
    return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
}

}  // namespace scanfix

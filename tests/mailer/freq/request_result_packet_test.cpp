// The reply packet of a request: its header and mail field by field, the origin with and without a boss, the
// next free name, the owner-only mode, and crashmail tossing it into a netmail folder.
#include "mailer/freq/request_result_packet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>

#include "core/config/config_list.h"
#include "core/lang/version_info.h"
#include "core/msgbase/boss_lookup.h"
#include "core/util/byte_fields.h"
#include "mailproc/packets/packet_file.h"
#include "mailproc/packets/packet_header.h"
#include "tests/mailer/freq/request_fixture.h"
#include "tests/mailproc/support/crashmail_station.h"
#include "tests/support/peer.h"

namespace {

namespace le = core::le;

// The text has the shape of the pattern: '9' a digit, 'X' an upper-case hex digit, 'A' a letter, else itself.
bool Shaped(const std::string& text, const std::string& pattern)
{
    if (text.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ok = pattern[i] == '9'   ? (c >= '0' && c <= '9')
                        : pattern[i] == 'X' ? ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))
                        : pattern[i] == 'A' ? std::isalpha(static_cast<unsigned char>(c)) != 0
                                            : c == pattern[i];
        if (!ok)
            return false;
    }
    return true;
}

class ResultPacket : public freqfix::RequestStation
{
protected:
    // Writes the reply and gives the packet's path (the last entry of the send list, marked for deletion).
    std::string Write(const std::string& text)
    {
        mailer::SendList list;
        list.Add("/some/file.zip", false);
        EXPECT_TRUE(mailer::WriteRequestResultPacket(m_caller, text, list));
        EXPECT_EQ(list.Entries().size(), 2u);
        EXPECT_TRUE(list.Entries().back().delete_after_send);
        return list.Entries().back().path;
    }

    // The bytes after the header and the packed message's fixed part and date: the names, subject and text.
    static std::vector<std::string> Strings(const std::string& bytes, std::size_t at, std::size_t count)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < count && at < bytes.size(); ++i) {
            const std::size_t end = bytes.find('\0', at);
            out.push_back(bytes.substr(at, end - at));
            at = end + 1;
        }
        out.push_back(bytes.substr(at));  // what follows the last string
        return out;
    }
};

TEST_F(ResultPacket, HeaderAndMailFieldByField)
{
    m_caller.sysop = std::string(50, 'S');  // longer than the to-name field holds
    m_caller.akas = {"2:999/2.3", "2:999/9.0"};
    const std::string path = Write("Hello\r\r--- Vesk Request Processor");
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(m_dir / "REQUEST.IN"));
    EXPECT_TRUE(Shaped(std::filesystem::path(path).filename().string(), "XXXXXXXX.PKT"));
    struct stat st
    {
    };
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const std::string bytes = testsupport::ReadFileText(path);
    mailproc::PacketHeader h;
    ASSERT_TRUE(h.Read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
    EXPECT_EQ(h.orig_node, 1);
    EXPECT_EQ(h.dest_node, 2);
    EXPECT_GE(h.year, 2000);
    EXPECT_LE(h.month, 11);
    EXPECT_EQ(h.baud, 0);
    EXPECT_EQ(h.version, 2);
    EXPECT_EQ(h.orig_net, 999);
    EXPECT_EQ(h.dest_net, 999);
    EXPECT_EQ(h.product_low, 0x10);
    EXPECT_EQ(h.revision_major, core::GetVersionNumber(6));
    EXPECT_EQ(h.PasswordText(), "");
    EXPECT_EQ(h.orig_zone_copy, 2);
    EXPECT_EQ(h.dest_zone_copy, 2);
    EXPECT_EQ(h.aux_net, 0);
    EXPECT_EQ(h.capability_copy, 0x0100);
    EXPECT_EQ(h.product_high, 0x01);
    EXPECT_EQ(h.revision_minor, core::GetVersionNumber(7));
    EXPECT_EQ(h.capability, 0x0001);
    EXPECT_EQ(h.orig_zone, 2);
    EXPECT_EQ(h.dest_zone, 2);
    EXPECT_EQ(h.orig_point, 42);
    EXPECT_EQ(h.dest_point, 3);

    // The packed message: type, nodes, nets, attribute, cost; the date of 19 characters and its NUL.
    constexpr std::size_t m = 58;
    const std::vector<std::uint16_t> fixed = {2, 1, 2, 999, 999, 0, 0};
    for (std::size_t i = 0; i < fixed.size(); ++i)
        EXPECT_EQ(le::GetU16({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, m + 2 * i), fixed[i])
            << i;
    EXPECT_TRUE(Shaped(bytes.substr(m + 14, 19), "99 AAA 99  99:99:99")) << bytes.substr(m + 14, 19);
    EXPECT_EQ(bytes[m + 33], '\0');
    const auto s = Strings(bytes, m + 34, 4);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0], std::string(35, 'S'));
    EXPECT_EQ(s[1], "Vesk Request Processor");
    EXPECT_EQ(s[2], "Request result notification");
    const std::string kludges = "\x01INTL 2:999/2 2:999/1\r\x01TOPT 3\r\x01"
                                "FMPT 42\r\x01MSGID: 2:999/1.42 XXXXXXXX\r";
    EXPECT_TRUE(Shaped(s[3].substr(0, kludges.size()), kludges)) << s[3];
    EXPECT_TRUE(s[3].ends_with("\x01PID: " + core::GetVersionText(0) + "\rHello\r\r--- Vesk Request Processor"));
    EXPECT_EQ(s[4], std::string(2, '\0'));  // the end of the packet, nothing after it
}

TEST_F(ResultPacket, OriginWithoutABossAndTheNextFreeName)
{
    core::SetBossList({});
    core::CConfigList akas;
    akas.AddTail("");
    akas.AddTail("2:5020/100");
    core::SetOwnAkaList(akas);
    mailproc::SetPacketNameClock({[] { return std::time_t{0x5A000000}; }});
    std::filesystem::create_directories(m_dir / "REQUEST.IN");
    Put(m_dir / "REQUEST.IN/5A000000.PKT", "taken");
    m_caller.akas.clear();  // a caller without addresses gets the zero address

    const std::string path = Write("x");
    mailproc::SetPacketNameClock({});
    EXPECT_EQ(std::filesystem::path(path).filename(), "5A000001.PKT");
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "REQUEST.IN/5A000000.PKT"), "taken");
    const std::string bytes = testsupport::ReadFileText(path);
    mailproc::PacketHeader h;
    ASSERT_TRUE(h.Read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
    EXPECT_EQ(h.orig_zone, 2);
    EXPECT_EQ(h.orig_net, 5020);
    EXPECT_EQ(h.orig_node, 100);
    EXPECT_EQ(h.orig_point, 0);
    EXPECT_EQ(h.dest_zone + h.dest_net + h.dest_node + h.dest_point, 0);
    EXPECT_NE(bytes.find("\x01INTL 0:0/0 2:5020/100\r\x01MSGID: 2:5020/100.0 "), std::string::npos);
    EXPECT_EQ(bytes.find("FMPT"), std::string::npos);
    EXPECT_EQ(bytes.find("TOPT"), std::string::npos);

    int zone = 7, net = 7, node = 7, point = 7;
    core::SetOwnAkaList({});
    EXPECT_FALSE(mailer::GetOwnMainAddress(zone, net, node, point));
    EXPECT_EQ(zone + net + node + point, 28);  // the outputs are left alone
}

TEST_F(ResultPacket, CrashmailTossesTheReply)
{
    if (!testsupport::RequirePeer("crashmail"))
        return;
    m_caller.sysop = "Peer Sysop";
    m_caller.akas = {"2:999/2.0"};
    const std::string path =
        Write("Hello *Peer Sysop* !\r\rREADME.TXT  Read this first\n\r\r--- Vesk Request Processor");
    // The caller's station: crashmail as 2:999/2 with a netmail folder.
    const cmpeer::Station cm = cmpeer::MakeStation(
        m_dir / "cm", "2:999/2.0", {"NODE 2:999/1.42 \"\" \"\"", "ROUTE \"*:*/*.*\" \"2:999/1.0\" 2:999/2.0"});
    const std::string copy = cm.Path("inb/0000abcd.pkt");  // crashmail takes lower-case packet names only
    std::filesystem::copy_file(path, copy);
    const auto r = testsupport::RunPeer({"crashmail", "SETTINGS", cm.prefs, "TOSSFILE", copy, "NOSECURITY"}, cm.dir);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const auto msgs = cmpeer::MsgFiles(cm.Path("msg/netmail"));
    ASSERT_EQ(msgs.size(), 1u) << testsupport::ReadFileText(cm.Path("log/crashmail.log"));
    const cmpeer::MsgFile msg = cmpeer::ReadMsg(msgs[0]);
    EXPECT_EQ(msg.from, "Vesk Request Processor");
    EXPECT_EQ(msg.to, "Peer Sysop");
    EXPECT_EQ(msg.subject, "Request result notification");
    EXPECT_NE(msg.text.find("\x01INTL 2:999/2 2:999/1\r"), std::string::npos) << msg.text;
    EXPECT_NE(msg.text.find("\x01"
                            "FMPT 42\r"),
              std::string::npos);
    EXPECT_NE(msg.text.find("\x01MSGID: 2:999/1.42 "), std::string::npos);
    EXPECT_NE(msg.text.find("README.TXT  Read this first\n\r"), std::string::npos);
    EXPECT_NE(msg.text.find("--- Vesk Request Processor"), std::string::npos);
    EXPECT_TRUE(cmpeer::MsgFiles(cm.Path("msg/bad")).empty());
}

}  // namespace

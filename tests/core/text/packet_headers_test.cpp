#include "core/text/packet_headers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_list.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Written
{
    std::string bytes;  // the packet as crashwrite wrote it
    std::string date;   // the date crashwrite reported
};

// One packet of one message, written by crashmail's crashwrite.
Written CrashWrite(const testsupport::TempDir& dir, const std::string& sub, const std::string& from,
                   const std::string& to, const std::string& subject, const std::string& body)
{
    const fs::path out = dir.Path() / sub;
    fs::create_directories(out);
    testsupport::WriteFileText(dir / (sub + ".txt"), body);
    const auto r =
        testsupport::RunPeer({"crashwrite", "DIR", out.string(), "FROMNAME", from, "FROMADDR", "2:999/1.1", "TONAME",
                              to, "TOADDR", "2:999/1", "SUBJECT", subject, "TEXT", dir / (sub + ".txt")});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    Written w;
    for (const auto& entry : fs::directory_iterator(out))
        w.bytes = testsupport::ReadFileText(entry.path().string());
    const std::size_t at = r.output.find("Date: ");
    if (at != std::string::npos)
        w.date = r.output.substr(at + 6, r.output.find('\n', at) - at - 6);
    return w;
}

// The packet rows as the lister should give them, from the names the test chose and the bytes.
std::string Row(const std::string& packet, std::size_t message, const std::string& to, const std::string& from,
                const std::string& subject, const std::string& date)
{
    const std::size_t text = message + 14 + 20 + to.size() + 1 + from.size() + 1 + subject.size() + 1;
    const std::size_t end = packet.find('\0', text) + 1;
    return to + "\t" + from + "\t" + subject + "\t" + date + "\t" + std::to_string(text) + "\t" +
           std::to_string(message) + "\t" + std::to_string(end - message);
}

TEST(ReadPacketHeaders, PacketsOfCrashwrite)
{
    if (!testsupport::RequirePeer("crashwrite"))
        return;
    testsupport::TempDir dir;
    // crashwrite cuts names to 35 characters and the subject to 71: the longest fields a packet may hold.
    const std::string long_from(35, 'F');
    const std::string long_subject(71, 'S');
    const Written one = CrashWrite(dir, "one", "Point User", "Boss Sysop", "Test netmail", "Hello\nWorld\n");
    const Written two = CrashWrite(dir, "two", long_from + "xyz", "All", long_subject + "xyz", "Second\n");
    ASSERT_GT(one.bytes.size(), 60u);
    ASSERT_GT(two.bytes.size(), 60u);
    ASSERT_EQ(one.bytes.substr(one.bytes.size() - 2), std::string(2, '\0'));

    // Two messages in one packet: the first packet without its closing zero word, then the second's message.
    const std::string both = one.bytes.substr(0, one.bytes.size() - 2) + two.bytes.substr(58);
    testsupport::WriteFileBytes(dir / "both.pkt", {both.begin(), both.end()});
    core::CConfigList list;
    ASSERT_EQ(core::ReadPacketHeaders(dir / "both.pkt", list), 1);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0), Row(both, 58, "Boss Sysop", "Point User", "Test netmail", one.date));
    const std::size_t second = one.bytes.size() - 2;
    EXPECT_EQ(list.GetAt(1), Row(both, second, "All", long_from, long_subject, two.date));
}

TEST(ReadPacketHeaders, DamagedPackets)
{
    if (!testsupport::RequirePeer("crashwrite"))
        return;
    testsupport::TempDir dir;
    const Written one = CrashWrite(dir, "one", "Point User", "Boss Sysop", "Test netmail", "Hello\n");
    const std::string& p = one.bytes;
    const std::size_t from_at = 58 + 14 + 20 + std::string("Boss Sysop").size() + 1;
    ASSERT_EQ(p.substr(from_at, 10), "Point User");

    struct Case
    {
        const char* what;
        std::string bytes;
        int result;
        int rows;
    };
    std::string overlong = p;  // the from name grows to 36 characters: no NUL within its 36 bytes
    overlong.insert(from_at, std::string(26, 'X'));
    std::string at_limit = p;  // 35 characters and the NUL still fit
    at_limit.insert(from_at, std::string(25, 'X'));
    std::string endless_subject = p.substr(0, from_at + 11) + std::string(200, 'S');
    const Case cases[] = {
        {"cut inside the subject", p.substr(0, from_at + 15), 0, 0},
        {"cut inside the date", p.substr(0, 58 + 20), 0, 0},
        {"overlong from name", overlong, 0, 0},
        {"from name at its limit", at_limit, 1, 1},
        {"subject without end", endless_subject, 0, 0},
        {"text without its NUL", p.substr(0, p.size() - 3), 1, 1},
        {"second message cut", p.substr(0, p.size() - 2) + p.substr(58, 40), 0, 1},
        {"header and zero word", p.substr(0, 58) + std::string(2, '\0'), 1, 0},
        {"short header", p.substr(0, 57), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        core::CConfigList list;
        EXPECT_EQ(core::ListPacketHeaders(c.bytes, list), c.result);
        EXPECT_EQ(list.GetCount(), c.rows);
    }
    core::CConfigList list;
    EXPECT_EQ(core::ReadPacketHeaders(dir / "absent.pkt", list), 0);
}

}  // namespace

// Our nodelist compiler, look-ups and nodediff updater beside the nodelist tools of ifmail: a generated list of
// 40,000 nodes indexed by both and looked up by both, and generated nodediffs merged by both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "core/address/node_info.h"
#include "mailproc/nodelist/node_lookup.h"
#include "mailproc/nodelist/nodediff_apply.h"
#include "mailproc/nodelist/nodelist_compiler.h"
#include "tests/mailproc/nodelist/nodelist_fixture.h"
#include "tests/mailproc/nodelist/nodelist_generator.h"
#include "tests/support/peer.h"

namespace mailproc {
namespace {

namespace fs = std::filesystem;
using nltest::Address;
using nltest::GeneratedBody;

constexpr const char* kIfindex = "/usr/lib/ifmail/ifindex";
constexpr const char* kNlookup = "/usr/lib/ifmail/nlookup";
constexpr const char* kNlpatch = "/usr/lib/ifmail/nlpatch";

std::string AddressText(const Address& a)
{
    return std::to_string(a.zone) + ":" + std::to_string(a.net) + "/" + std::to_string(a.node);
}

// nlookup -v of every address in one run: per address its fields, name -> value, in the order asked.
std::vector<std::map<std::string, std::string>> PeerLookups(const std::string& config,
                                                            const std::vector<Address>& addresses)
{
    std::vector<std::string> argv = {kNlookup, "-I" + config, "-v"};
    for (const Address& a : addresses)
        argv.push_back(AddressText(a));
    const testsupport::RunResult r = testsupport::RunPeer(argv);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    std::vector<std::map<std::string, std::string>> found(1);
    std::istringstream lines(r.output);
    for (std::string text; std::getline(lines, text);) {
        if (text.empty()) {
            found.emplace_back();
            continue;
        }
        const std::size_t colon = text.find(": ");
        if (colon != std::string::npos)
            found.back()[text.substr(0, colon)] = text.substr(colon + 2);
    }
    if (found.back().empty())
        found.pop_back();
    return found;
}

std::set<std::string> Split(const std::string& text, const std::string& separator)
{
    std::set<std::string> parts;
    std::size_t at = 0;
    while (at <= text.size() && !text.empty()) {
        const std::size_t end = text.find(separator, at);
        parts.insert(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + separator.size();
    }
    return parts;
}

class IfmailNodelist : public nltest::NodelistTest
{
protected:
    void SetUp() override
    {
        NodelistTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* program : {kIfindex, kNlookup, kNlpatch})
            ASSERT_TRUE(fs::exists(program)) << program << " (package ifcico) is missing";
        fs::create_directories(Peer() + "/nl");
        fs::create_directories(Peer() + "/log");
        testsupport::WriteFileText(Config(), "logfile " + Peer() + "/log/iflog\ndebugfile " + Peer() +
                                                 "/log/ifdebug\naddress 2:100/1@fidonet\nnodelist " + Peer() +
                                                 "/nl/nodelist\ndatabase " + Peer() + "/ifdbm\ninbound " + Peer() +
                                                 "\noutbound " + Peer() + "\n");
    }
    std::string Peer() const { return m_dir / "peer"; }
    std::string Config() const { return Peer() + "/config"; }
};

TEST_F(IfmailNodelist, FortyThousandNodesLookTheSameInBothIndexes)
{
    std::vector<Address> addresses;
    const std::vector<std::string> body = GeneratedBody(40000, addresses, 26);
    ASSERT_EQ(addresses.size(), 40000u);
    const std::string list = nltest::NodelistText(361, body);
    testsupport::WriteFileText(InNodelist("NODELIST.361"), list);
    testsupport::WriteFileText(Peer() + "/nl/nodelist.361", list);
    WriteConfig({"Fidonet\tNODELIST\tNODEDIFF\t0\t0"});
    CompileNodelists({[] {}});
    const testsupport::RunResult indexed = testsupport::RunPeer({kIfindex, "-I" + Config()});
    ASSERT_EQ(indexed.exit_code, 0) << indexed.output;

    std::vector<Address> probes = {addresses.front(), addresses.back()};
    std::mt19937 random(361);
    for (int i = 0; i < 500; ++i)
        probes.push_back(addresses[random() % addresses.size()]);
    const std::vector<std::map<std::string, std::string>> peers = PeerLookups(Config(), probes);
    ASSERT_EQ(peers.size(), probes.size());
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const Address& a = probes[i];
        SCOPED_TRACE(AddressText(a));
        core::NodeInfo ours;
        ASSERT_EQ(FindNodeByAddress(a.zone, a.net, a.node, 0, ours), 1);
        std::map<std::string, std::string> peer = peers[i];
        EXPECT_EQ(peer["FidoNet address"].rfind(AddressText(a) + "@", 0), 0u) << peer["FidoNet address"];
        EXPECT_EQ(ours.system, peer["Name"]);
        EXPECT_EQ(ours.sysop, peer["SysOp"]);
        EXPECT_EQ(ours.location, peer["Location"]);
        // ifmail shows no number for a private node.
        if (peer["Phone"] != "(null)")
            EXPECT_EQ(ours.phone, peer["Phone"]);
        else
            EXPECT_EQ(ours.phone, "-Unpublished-");
        // The rest of a plain node's line holds its speed and flags, of a line with a keyword the flags alone.
        std::string flags = ours.rest.substr(0, ours.rest.find_first_of("\r\n"));
        if (!a.keyword) {
            const std::size_t comma = flags.find(',');
            EXPECT_EQ(flags.substr(0, comma), peer["Speed"]);
            flags = comma == std::string::npos ? "" : flags.substr(comma + 1);
        }
        EXPECT_EQ(Split(flags, ","), Split(peer["Flags"], ", "));
    }
}

// A nodediff from the old body to the new: the old header out and the new one in, then runs of copied, deleted
// and added lines.
struct Edition
{
    std::vector<std::string> body;
    std::string diff;
};
Edition NextEdition(const std::string& old_list, const std::vector<std::string>& old_body, int day, unsigned seed)
{
    std::mt19937 random(seed);
    Edition next;
    std::vector<std::string> commands;
    std::size_t i = 0;
    int added = 0;
    while (i < old_body.size()) {
        const std::size_t run = std::min<std::size_t>(1 + random() % 40, old_body.size() - i);
        const unsigned what = random() % 10;
        if (what < 7) {
            commands.push_back("C " + std::to_string(run));
            next.body.insert(next.body.end(), old_body.begin() + static_cast<long>(i),
                             old_body.begin() + static_cast<long>(i + run));
        } else {
            commands.push_back("D " + std::to_string(run));
            if (what == 9) {
                const int count = 1 + static_cast<int>(random() % 5);
                commands.push_back("A " + std::to_string(count));
                for (int k = 0; k < count; ++k, ++added) {
                    const std::string line = ",9" + std::to_string(added) + ",New_Node_" + std::to_string(day) +
                                             ",New_Town,New_Sysop," + "7-1-" + std::to_string(added) + ",33600,CM";
                    commands.push_back(line);
                    next.body.push_back(line);
                }
            }
        }
        i += run;
    }
    const std::string new_list = nltest::NodelistText(day, next.body, false);
    const std::string old_head = old_list.substr(0, old_list.find("\r\n"));
    const std::string new_head = new_list.substr(0, new_list.find("\r\n"));
    next.diff = old_head + "\r\nD 1\r\nA 1\r\n" + new_head + "\r\n" + nltest::CrLf(commands);
    return next;
}

// A day number as the extension of an edition: three digits.
std::string Day3(int day)
{
    const std::string digits = std::to_string(day);
    return std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits;
}

std::string WithoutEof(std::string text)
{
    if (!text.empty() && text.back() == '\x1a')
        text.pop_back();
    return text;
}

TEST_F(IfmailNodelist, NodediffsMergeAsNlpatchMergesThem)
{
    std::vector<Address> addresses;
    std::vector<std::string> body = GeneratedBody(3000, addresses, 7);
    std::string list = nltest::NodelistText(1, body);
    testsupport::WriteFileText(InNodelist("NODELIST.001"), list);
    int day = 1;
    for (int week = 0; week < 4; ++week) {
        SCOPED_TRACE(week);
        const Edition next = NextEdition(list, body, day + 7, 100 + static_cast<unsigned>(week));
        const std::string old_name = "nodelist." + Day3(day);
        day += 7;
        const std::string day_text = Day3(day);
        testsupport::WriteFileText(Peer() + "/" + old_name, list);
        testsupport::WriteFileText(Peer() + "/nodediff." + day_text, next.diff);
        const testsupport::RunResult patched =
            testsupport::RunPeer({kNlpatch, "-I" + Config(), old_name, "nodediff." + day_text}, Peer());
        ASSERT_EQ(patched.exit_code, 0) << patched.output;
        const std::string peer_list = testsupport::ReadFileText(Peer() + "/nodelist." + day_text);

        const std::string ours_old = InNodelist("NODELIST." + old_name.substr(9));
        const std::string diff = InNodelist("NODEDIFF." + day_text);
        testsupport::WriteFileText(diff, next.diff + "\x1a");
        ASSERT_EQ(ApplyNodediff(ours_old, diff), 1);
        const std::string ours = testsupport::ReadFileText(InNodelist("NODELIST." + day_text));
        EXPECT_EQ(WithoutEof(ours), WithoutEof(peer_list));
        EXPECT_FALSE(fs::exists(diff));
        list = ours;
        body = next.body;
    }

    // A diff whose result states a wrong CRC: nlpatch refuses it, and our old list stays in use.
    Edition bad = NextEdition(list, body, day + 7, 999);
    const std::size_t colon = bad.diff.find(" : ", bad.diff.find("\r\n"));
    ASSERT_NE(colon, std::string::npos);
    bad.diff[colon + 7] = bad.diff[colon + 7] == '9' ? '0' : static_cast<char>(bad.diff[colon + 7] + 1);
    const std::string day_text = Day3(day);
    const std::string next_text = Day3(day + 7);
    testsupport::WriteFileText(Peer() + "/nodelist." + day_text, list);
    testsupport::WriteFileText(Peer() + "/nodediff." + next_text, bad.diff);
    const testsupport::RunResult refused =
        testsupport::RunPeer({kNlpatch, "-I" + Config(), "nodelist." + day_text, "nodediff." + next_text}, Peer());
    EXPECT_NE(refused.exit_code, 0) << refused.output;
    const std::string diff = InNodelist("NODEDIFF." + next_text);
    testsupport::WriteFileText(diff, bad.diff);
    const std::string aside = SetAsideName(diff);
    EXPECT_EQ(ApplyNodediff(InNodelist("NODELIST." + day_text), diff), 0);
    EXPECT_EQ(testsupport::ReadFileText(InNodelist("NODELIST." + day_text)), list);
    EXPECT_FALSE(fs::exists(InNodelist("NODELIST." + next_text)));
    EXPECT_FALSE(fs::exists(diff));
    EXPECT_EQ(testsupport::ReadFileText(aside), bad.diff);
}

}  // namespace
}  // namespace mailproc

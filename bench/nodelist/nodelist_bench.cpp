// Compiles the same generated list of 40,000 nodes with ours and with ifmail's ifindex in one run, then looks
// 10,000 of its systems up with ours and with one run of nlookup, and prints the times and both ratios; the last
// line holds the compile ratio (ifindex time / ours: above 1 when ours is faster).
// usage: nodelist_bench [nodes] [lookups]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/archive/run_program.h"
#include "core/address/node_info.h"
#include "core/config/config_list.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/nodelist/node_lookup.h"
#include "mailproc/nodelist/nodelist_compiler.h"
#include "tests/mailproc/nodelist/nodelist_fixture.h"
#include "tests/mailproc/nodelist/nodelist_generator.h"

namespace fs = std::filesystem;

namespace {

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t nodes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 40000;
    const std::size_t lookups = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10000;
    std::string base = (fs::temp_directory_path() / "vesk-nlbench-XXXXXX").string();
    if (!mkdtemp(base.data()))
        return 1;
    const std::string ours = base + "/Nodelist", peer = base + "/peer";
    fs::create_directories(ours);
    fs::create_directories(peer + "/nl");
    Write(base + "/vesk.ini", "[Common]\nBasePath=" + base + "\nNodelistPath=" + ours + "\n");
    core::SetProfileFileName(base + "/vesk.ini");
    core::LoadBasePaths(base);

    std::vector<nltest::Address> addresses;
    const std::string list = nltest::NodelistText(361, nltest::GeneratedBody(nodes, addresses, 26));
    Write(ours + "/NODELIST.361", list);
    Write(peer + "/nl/nodelist.361", list);
    core::CConfigList config;
    config.AddTail("Fidonet\tNODELIST\tNODEDIFF\t0\t0");
    (void)config.SaveList(base + "/nodelist.cfg", 0);
    const std::string peer_config = peer + "/config";
    Write(peer_config, "logfile " + peer + "/iflog\ndebugfile " + peer +
                           "/ifdebug\naddress 2:100/1@fidonet\n"
                           "nodelist " +
                           peer + "/nl/nodelist\ndatabase " + peer + "/ifdbm\ninbound " + peer + "\noutbound " + peer +
                           "\n");

    auto start = std::chrono::steady_clock::now();
    mailproc::CompileNodelists({[] {}});
    const double our_compile = Seconds(start);
    double peer_compile = 0;
    if (!bench::RunProgram({"/usr/lib/ifmail/ifindex", "-I" + peer_config}, "", "", peer_compile)) {
        std::fprintf(stderr, "ifindex failed\n");
        return 1;
    }

    std::mt19937 random(361);
    std::vector<std::string> argv_lookup = {"/usr/lib/ifmail/nlookup", "-I" + peer_config, "-v"};
    std::vector<nltest::Address> probes;
    for (std::size_t i = 0; i < lookups; ++i) {
        const nltest::Address& a = addresses[random() % addresses.size()];
        probes.push_back(a);
        argv_lookup.push_back(std::to_string(a.zone) + ":" + std::to_string(a.net) + "/" + std::to_string(a.node));
    }
    start = std::chrono::steady_clock::now();
    std::size_t found = 0;
    for (const nltest::Address& a : probes) {
        core::NodeInfo info;
        found += static_cast<std::size_t>(mailproc::FindNodeByAddress(a.zone, a.net, a.node, 0, info));
    }
    const double our_lookups = Seconds(start);
    double peer_lookups = 0;
    if (!bench::RunProgram(argv_lookup, "", "/dev/null", peer_lookups)) {
        std::fprintf(stderr, "nlookup failed\n");
        return 1;
    }
    fs::remove_all(base);

    std::printf("look-ups: %zu of %zu found; ours %.3f s, nlookup %.3f s, ratio %.2f\n", found, lookups, our_lookups,
                peer_lookups, our_lookups > 0 ? peer_lookups / our_lookups : 0.0);
    std::printf("compile of %zu nodes: ours %.3f s, ifindex %.3f s, ratio %.2f\n", nodes, our_compile, peer_compile,
                our_compile > 0 ? peer_compile / our_compile : 0.0);
    return found == lookups ? 0 : 1;
}

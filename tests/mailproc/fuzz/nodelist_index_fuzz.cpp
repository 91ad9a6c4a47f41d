// Fuzz entry of the index readers: any bytes as the directory of lists, the address index, the name index, the
// private nodes and a list file ("\n--\n" between them), then the look-ups by address, name, substring and words.
// A look-up never hands back more than its caller takes. With libFuzzer (VESK_LIBFUZZER) this is the fuzz
// target; otherwise main() runs it over its seeds and mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/address/node_info.h"
#include "mailproc/nodelist/node_lookup.h"
#include "mailproc/nodelist/nodelist_directory.h"
#include "mailproc/nodelist/nodelist_index_files.h"
#include "tests/mailproc/fuzz/nodelist_fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> parts =
        nlfuzz::SplitParts(std::string_view(reinterpret_cast<const char*>(data), size), 5);
    const std::string dir = nlfuzz::NodelistDir();
    const mailproc::NodelistDirectory read = mailproc::DecodeNodelistDirectory(parts[0]);
    if (read.size() > static_cast<std::size_t>(mailproc::kMaxDirEntries))
        std::abort();
    // The directory names the list of this run's folder, with the zone and kind the bytes give.
    mailproc::NodelistDirectory table = {mailproc::DirHeaderEntry(), {dir + "/LIST.001", 0, 0}};
    if (read.size() > 1) {
        table[1].zone = read[1].zone;
        table[1].type = read[1].type;
    }
    nlfuzz::WriteBytes(dir + "/" + mailproc::kNodelistDirFile, mailproc::EncodeNodelistDirectory(table));
    nlfuzz::WriteBytes(dir + "/" + mailproc::kAddressIndexFile, parts[1]);
    nlfuzz::WriteBytes(dir + "/" + mailproc::kNameIndexFile, parts[2]);
    nlfuzz::WriteBytes(dir + "/" + mailproc::kPrivateNodeFile, parts[3]);
    nlfuzz::WriteBytes(dir + "/LIST.001", parts[4]);
    mailproc::InstallNodelistDirectory(nullptr);

    core::NodeInfo found;
    for (std::size_t at = 0; at + mailproc::kIndexEntrySize <= parts[1].size() && at < 20 * 14; at += 14) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(parts[1].data() + at);
        const auto u16 = [&](int i) { return p[i] | (p[i + 1] << 8); };
        (void)mailproc::FindNodeByAddress(u16(0), u16(2), u16(4), u16(6), found);
    }
    (void)mailproc::FindNodeByAddress(2, 5020, 1, 0, found);
    for (const char* query : {"", "I", "Ivan", "PETROV", "Moscow 33600"}) {
        for (int take : {0, 1, 3}) {
            std::vector<core::NodeInfo> results;
            int count = take;
            (void)mailproc::FindNodesByName(query, count, results);
            if (count > take || results.size() > static_cast<std::size_t>(take))
                std::abort();
            count = take;
            results.clear();
            (void)mailproc::FindNodesBySubstring(query, count, results);
            if (count > take || results.size() > static_cast<std::size_t>(take))
                std::abort();
            count = take;
            results.clear();
            (void)mailproc::FindNodesByWords(query, count, results);
            if (count > take || results.size() > static_cast<std::size_t>(take))
                std::abort();
        }
    }
    return 0;
}

#ifndef VESK_LIBFUZZER
namespace {

std::string Bytes(const auto& array)
{
    return std::string(array.begin(), array.end());
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace mailproc;
    const std::string list = ",1,Node_One,Moscow,Ivan_Petrov,7-495-1111,33600,CM\r\n"
                             ",7,Node_Seven,Moscow,Ivan_Petrov,7-495-7777,9600,V34\r\n";
    const std::string directory = EncodeNodelistDirectory({DirHeaderEntry(), {"LIST.001", 2, kPlainNodelist}});
    const std::string address = Bytes(EncodeIndexEntry({{2, 5020, 1, 0}, 0, 1})) +
                                Bytes(EncodeIndexEntry({{2, 5020, 7, 0}, 52, 1})) +
                                Bytes(EncodeIndexEntry({{2, 5030, 9, 0}, 0, kPrivateNodeList}));
    const std::string names = Bytes(EncodeNameEntry({"Ivan Petrov", {2, 5020, 1, 0}, 0, 1})) +
                              Bytes(EncodeNameEntry({"Ivan Petrov", {2, 5020, 7, 0}, 52, 1})) +
                              Bytes(EncodeNameEntry({"Olga", {2, 5030, 9, 0}, 0, kPrivateNodeList}));
    core::NodeInfo private_node;
    private_node.sysop = "Olga";
    private_node.zone = 2;
    private_node.net = 5030;
    private_node.node = 9;
    const std::string nodes = Bytes(core::EncodeNodeInfo(private_node));
    const std::string whole = directory + "\n--\n" + address + "\n--\n" + names + "\n--\n" + nodes + "\n--\n" + list;
    // Offsets past the list, a list number no table has, and a name without its zero.
    const std::string wild = directory + "\n--\n" + Bytes(EncodeIndexEntry({{2, 5020, 1, 0}, 1 << 30, 1})) +
                             Bytes(EncodeIndexEntry({{2, 5020, 2, 0}, -5, 200})) + "\n--\n" + std::string(54, 'I') +
                             "\n--\n" + "\n--\n" + list;
    return nlfuzz::RunDriver(argc, argv, {whole, wild, "\n--\n\n--\n\n--\n\n--\n"}, LLVMFuzzerTestOneInput);
}
#endif

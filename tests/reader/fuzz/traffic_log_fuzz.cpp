// Fuzz entry of the area traffic view: every line of the input read as a "traffic.log" line, and the whole
// input made into the table by day and tag. With libFuzzer (VESK_LIBFUZZER) this is the fuzz target; otherwise
// main() runs it over seed logs and a fixed number of mutations of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "reader/traffic/traffic_table.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view log(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 0, parsed = 0;
    for (std::size_t start = 0; start <= log.size();) {
        std::size_t end = log.find('\n', start);
        if (end == std::string_view::npos)
            end = log.size();
        reader::TrafficLine line;
        if (reader::ParseTrafficLine(log.substr(start, end - start), line)) {
            ++parsed;
            Check(!line.tag.empty() && line.tag.size() <= reader::kTrafficTagLength);
            Check(line.tag.find_first_of(" \t\r\n") == std::string::npos && line.time >= 0);
        }
        ++lines;
        start = end + 1;
    }
    const reader::TrafficTable table = reader::BuildTrafficTable(log);
    Check(std::is_sorted(table.tags.begin(), table.tags.end()));
    Check(std::adjacent_find(table.tags.begin(), table.tags.end()) == table.tags.end());
    Check(table.tags.size() <= parsed && table.rows.size() <= parsed && lines >= 1);
    for (const reader::TrafficRow& row : table.rows) {
        Check(row.date.size() >= 8 && row.date[2] == '/');
        Check(row.cells.size() == table.tags.size());
        for (const std::string& cell : row.cells)
            Check(!cell.empty());
    }
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::vector<std::string> seeds = {
        "; traffic\nI 6a3b1c20 RU.FIDO 12\nE 6a3b1c20 RU.FIDO 2\nI 6a3c6da0 ru.fido 1\r\n",
        "E 0x10 A -5\nX 7fffffffffffffff B 1\nI ffffffffffffffffff C 1\nI 10 D 99999999999\n",
        "I 6a3b1c20 " + std::string(120, 'T') + " 3\nI 6a3b1c20\tTAB.AREA\t4\n",
        "",
    };
    std::mt19937 rng(20261228);
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    const char kAlphabet[] = " \t\r\n;IE0123456789abcdefxX-+.AREA";
    for (int i = 0; i < rounds; ++i) {
        std::string b = seeds[rng() % 3];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits && !b.empty(); ++e) {
            switch (rng() % 5) {
            case 0: b[rng() % b.size()] = static_cast<char>(rng()); break;
            case 1: b.resize(rng() % b.size()); break;
            case 2: b.insert(rng() % b.size(), 1, kAlphabet[rng() % (sizeof kAlphabet - 1)]); break;
            case 3: b += b.substr(rng() % b.size()); break;
            default: b[rng() % b.size()] = 0; break;
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    }
    return 0;
}
#endif

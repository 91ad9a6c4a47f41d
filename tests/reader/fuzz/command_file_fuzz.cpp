// Fuzz entry of the command-file reader: every line split into its keyword and value, and every REQUESTFILE word
// turned into an outbound folder, which never leaves the outbound. With libFuzzer (VESK_LIBFUZZER) this is the
// fuzz target; otherwise main() runs it over seed texts and a fixed number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "reader/mailops/template_import.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        const reader::CommandLine c = reader::SplitCommandLine(line);
        Check(c.keyword.size() <= 100 && c.keyword.find(' ') == std::string::npos);
        Check(c.value.size() <= line.size());
        const std::string folder = reader::RequestFolderOf(c.value.substr(0, c.value.find(' ')));
        Check(folder.find('/') == std::string::npos && folder.find('\\') == std::string::npos);
        Check(folder.find("..") == std::string::npos);
        if (!folder.empty() && folder[0] != '#')
            Check(folder.find_first_not_of("0123456789_") == std::string::npos);
        at = end + 1;
    }
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::vector<std::string> seeds = {
        "AREA NETMAIL\nFROMADR 2:5020/1.7\nREQUESTFILE 2:5020/1 nodelist.zip\nWRITEMAIL\n",
        "REQUESTFILE #7-095-123,45 files\nREQUESTFILE #x/../../etc evil\nrequestfile 2:5020/1/../.. x\n",
        "@BEGINTEXT\nline\n@ENDTEXT\nATTACH /etc/passwd\n",
        "",
    };
    std::mt19937 rng(20261228);
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    const char kAlphabet[] = "\n #:/.,+-_0123456789REQUESTFILE..\\";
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

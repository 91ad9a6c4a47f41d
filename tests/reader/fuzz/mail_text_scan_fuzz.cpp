// Fuzz entry of the reader's scans of a mail's text: the URL scan, the tokens of a file request and the part
// numbers of a UU posting, over any bytes. With libFuzzer (VESK_LIBFUZZER) this is the fuzz target; otherwise
// main() runs it over seed texts and a fixed number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "reader/commands/file_request_from_mail.h"
#include "reader/commands/url_scan.h"
#include "reader/commands/uu_commands.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool EndsWord(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F || c == '"' || c == '<' || c == '>' || c == '`' || c == '|' || c == '\\';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Every resource is a piece of the text as written, longer than 4, without the characters that end a word,
    // ',' or ';'.
    for (const std::string& url : reader::ScanUrls(text)) {
        Check(url.size() > 4 && text.find(url) != std::string_view::npos);
        for (const char c : url)
            Check(!EndsWord(c) && c != ',' && c != ';');
    }
    // Every token is a piece of the text, with no separator and no path.
    const reader::RequestTokens tokens = reader::FindRequestTokens(text, "2:5020/1");
    Check(!tokens.addresses.empty() && tokens.addresses.front() == "2:5020/1");
    for (const std::string& file : tokens.files) {
        Check(!file.empty() && text.find(file) != std::string_view::npos);
        Check(file.find_first_of(" \t\r\n/\\:") == std::string::npos);
    }
    // The part number of a subject and a text cut from the input.
    const std::size_t cut = size / 3;
    (void)reader::FindPartNumber(text.substr(0, cut), text.substr(cut));
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::vector<std::string> seeds = {
        "Get NODELIST.ZIP (FILES) from 2:5020/1.2, see http://www.fido.org/a,b and ftp://ftp.x.org/pub;x\r",
        "prog.zip (2/3)\rsection 2 of 3\rbegin 644 prog.zip\r",
        "[01/10] www.ab \"www.quoted.org\" <http:>\r\x01REPLY: 2:5020/7 1a\r",
        "section section 9 of \r( 4/ 5) [x/y] ALLFIX magic.a.b .x",
    };
    std::mt19937 rng(20261229);
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    const char kAlphabet[] = "htpf:/w.,;()[]0123456789 section of\r\"<>`|\\ABCZIPzip";
    for (int i = 0; i < rounds; ++i) {
        std::string b = seeds[rng() % seeds.size()];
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

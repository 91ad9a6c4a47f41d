// Fuzz entry of the extended search's readers: the lines of query files made into conditions, the rows of result
// files opened by their fields, the format checks, and the conditions tested against a header and a text cut from
// the input. With libFuzzer (VESK_LIBFUZZER) this is the fuzz target; otherwise main() runs it over seed inputs and
// a fixed number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/msgbase/mail_header.h"
#include "reader/search/query_files.h"
#include "reader/search/result_format.h"
#include "reader/search/search_condition.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

constexpr std::uint32_t kKnownBits = 0x801FFFBF;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t line_end = std::min(input.find('\n'), input.size());
    const std::string_view file_line = input.substr(0, line_end);

    // A query line: TAB lines stay as they are; every parse gives known bits only.
    const std::string line = reader::QueryLineOfFileLine(file_line);
    if (file_line.find('\t') != std::string_view::npos)
        Check(line == file_line);
    for (const bool russian : {false, true}) {
        reader::SearchCondition c;
        c.Parse(line, russian);
        Check((c.flags & ~kKnownBits) == 0 && c.needsText == (c.flags & 0x80000000u));

        // The condition against a header made of the next 238 bytes and the rest as text.
        const std::string_view rest = input.substr(line_end);
        core::MailHeader h;
        std::vector<std::uint8_t> bytes(core::MailHeader::kSize);
        for (std::size_t i = 0; i < bytes.size() && i < rest.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(rest[i]);
        Check(h.Read(bytes));
        const std::string_view text = rest.size() > bytes.size() ? rest.substr(bytes.size()) : std::string_view();
        const reader::SearchClock clock{1800000000, 1790000000};
        const int match = c.Matches(h, text, clock);
        Check(match == 0 || match == 1);
        if (c.flags & reader::kSearchTextFields) {
            reader::SearchCondition negated = c;
            negated.flags ^= reader::kSearchNegated;
            Check(negated.Matches(h, text, clock) == 1 - match);
        }
    }

    // A result row: the tag is its first field.
    reader::ResultKey key;
    if (reader::ParseResultRow(file_line, key))
        Check(file_line.substr(0, key.tag.size()) == key.tag && key.header_number >= 0);

    // The format checks name a character that is in the text.
    const std::size_t cut = file_line.size() / 2;
    const reader::FormatCheck check = reader::CheckResultFormat(file_line.substr(0, cut), file_line.substr(cut));
    if (!check.character.empty())
        Check(file_line.find(check.character) != std::string_view::npos);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::vector<std::string> seeds = {
        "FROM\t-\tCONTAINS\t+\tIvan\nIvan Petrov and more header bytes to fill the fields\x01\x02",
        "MAILTEXT,,BEGINS,,hello\n" + std::string(300, 'h') + "hello world",
        "RECEIVE\t\tYOUNGER\t\t3\n" + std::string(176, 'r') + "\x10\x20\x30\x40",
        "FIDO.RU\tIvan\tHello\t17\t-1698898192\n",
        "ATSTI72,154\nMAILSTATUS\t\tNEW OWN MAIL",
    };
    std::mt19937 rng(20261227);
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    const char kAlphabet[] = "\t\n,-+ FROMTOALLCONTAINSBEGINSYOUNGER0123456789ATSEIDKXY";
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

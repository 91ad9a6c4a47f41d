// Fuzz entry of the file-list viewer's line index and page builder (the lists come from other systems). The
// first byte gives the lines of a page and the size of the pieces the index is fed in; the index must hold
// rising offsets each just behind a line feed, and every page from an indexed line must be the input from
// there with its line feeds made CR LF, cut at a line end, within its bytes and lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mailer/freqdlg/file_list_index.h"
#include "tests/mailer/fuzz/corpus_driver.h"

namespace {

// The page with every CR LF made LF again.
std::string Unexpanded(std::string_view page)
{
    std::string out;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\n') {
            if (out.empty() || out.back() != '\r')
                std::abort();  // a line feed the page builder did not expand
            out.back() = '\n';
        } else {
            out += page[i];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int lines = data[0] % 64;
    const std::size_t piece = 1 + data[0] % 29;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    mailer::FileListIndex index;
    if (index.Reset() != mailer::IndexResult::Ok)
        return 0;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        if (index.Feed(bytes.substr(at, piece)) != mailer::IndexResult::Ok)
            std::abort();  // an input this small is never too big
    if (index.Offset(0) != 0)
        std::abort();
    for (std::size_t n = 1; n < index.LineCount(); ++n)
        if (index.Offset(n) <= index.Offset(n - 1) || index.Offset(n) > bytes.size() ||
            bytes[index.Offset(n) - 1] != '\n')
            std::abort();
    for (std::size_t n = 0; n < index.LineCount(); n += 1 + n / 3) {
        const std::string_view from = bytes.substr(index.Offset(n));
        const std::string page = mailer::BuildPage(from.substr(0, mailer::kPageBytes), lines);
        if (page.size() > mailer::kPageBytes)
            std::abort();
        const std::string plain = Unexpanded(page);
        if (from.substr(0, plain.size()) != plain)
            std::abort();
        std::size_t ends = 0;
        for (const char c : plain)
            ends += c == '\n';
        if (ends > static_cast<std::size_t>(lines) + 1)
            std::abort();
        // Short of the end of the input and of its lines, a page ends at a line end or at its limit.
        if (plain.size() < from.size() && ends <= static_cast<std::size_t>(lines) && !plain.empty() &&
            plain.back() != '\n' && page.size() + 1 < mailer::kPageBytes)
            std::abort();
    }
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return fuzzdriver::RunCorpusDriver(argc, argv, "\n\r\t \x8f", LLVMFuzzerTestOneInput);
}
#endif

// Fuzz entry of the "BAD-XFER.LOG" line reader: each line of any bytes read as an entry. An entry read has
// plain names (no separator, so its partial file stays in TEMP), and written again it reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mailer/transfer/bad_xfer_log.h"
#include "tests/mailer/fuzz/corpus_driver.h"

namespace {

bool Plain(std::string_view name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        mailer::BadXferEntry e;
        if (!mailer::ParseBadXferLine(line, e))
            continue;
        if (!Plain(e.name) || !Plain(e.partial))
            std::abort();
        mailer::BadXferEntry again;
        if (!mailer::ParseBadXferLine(mailer::FormatBadXferLine(e), again) || again.name != e.name ||
            again.partial != e.partial || again.size != e.size || again.time != e.time || again.status != e.status)
            std::abort();
    }
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return fuzzdriver::RunCorpusDriver(argc, argv, " \n\t-07/.\\", LLVMFuzzerTestOneInput);
}
#endif

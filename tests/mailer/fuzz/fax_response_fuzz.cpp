// Fuzz entry of what a fax modem and its caller send: each line of any bytes read as a modem response, and all
// of them as the data of a page that the converter counts the lines of. A response logs only its own name, the
// remote's identification is the rest of one line, and a page has no more lines than its EOL codes allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "mailer/fax/fax_response.h"
#include "mailer/fax/fax_tiff.h"
#include "tests/mailer/fuzz/corpus_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    mailer::FaxResponseState state;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\r');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::string log = mailer::ParseFaxResponse(line, state);
        if (!log.empty() && log.rfind("FAX: REMOTE: +F", 0) != 0)
            std::abort();
        if (state.remote_id.size() > size)
            std::abort();
    }
    // Every line after the first ends in an EOL of twelve bits at least.
    const int rows = mailer::CountFaxRows(std::span<const std::uint8_t>(data, size), size % 2 == 1);
    if (rows < 0 || static_cast<std::size_t>(rows) > size * 8 / 12 + 1)
        std::abort();
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return fuzzdriver::RunCorpusDriver(argc, argv, "\r\n:,+FOKCTEHNGRP0123\x10\x03", LLVMFuzzerTestOneInput);
}
#endif

// Fuzz entry of the request server's readers: the bytes up to the first NUL are a request file, the rest the
// FILES.BBS of the served folder. Every line read has a name without blanks within the line buffer, a name that
// may be looked up holds no separator, "..", ':' or control character, and a description found is whole CR-ended
// lines without a NUL, at most 8 times the list (a continuation of two bytes becomes 13 blanks, LF and CR).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mailer/freq/request_file.h"
#include "mailer/freq/requested_file_description.h"
#include "platform/win/code_page.h"
#include "tests/mailer/fuzz/corpus_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const std::string_view request = bytes.substr(0, split);
    const std::string_view files_bbs = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
    for (const mailer::RequestLine& line : mailer::ParseRequestFile(request)) {
        if (line.name.empty() || line.name.size() > mailer::kRequestLineMax ||
            line.name.find_first_of(" \t\n") != std::string::npos || line.password.find(' ') != std::string::npos)
            std::abort();
        if (mailer::IsServableRequestName(line.name) &&
            (line.name.find_first_of("/\\:\r") != std::string::npos || line.name.find("..") != std::string::npos))
            std::abort();
        if (mailer::PrintableRequestText(line.name).find_first_of("\x01\r") != std::string::npos)
            std::abort();
        std::string out;
        if (!mailer::DescribeFromFilesBbs(files_bbs, platform::win::UpperAnsi(line.name), out))
            continue;
        if (out.empty() || out.back() != '\r' || out.find('\0') != std::string::npos ||
            out.size() > 8 * files_bbs.size() + 16)
            std::abort();
    }
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return fuzzdriver::RunCorpusDriver(argc, argv, std::string_view(" \r\n\t!+*?./\\:\0", 14), LLVMFuzzerTestOneInput);
}
#endif

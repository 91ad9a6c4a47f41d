// Fuzz entry of the UU decoder: a mail text fed to it line by line, the file written into a folder of the run;
// and the data-line coder both ways. With libFuzzer (VESK_LIBFUZZER) this is the fuzz target; otherwise main()
// runs it over seed texts and a fixed number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "core/mail/uu_collection.h"
#include "reader/uu/uu_decoder.h"
#include "reader/uu/uu_encoder.h"

namespace {

namespace fs = std::filesystem;

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

const fs::path& OutputFolder()
{
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("vesk_uu_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string bytes(text.substr(0, reader::kUuBytesPerLine));
    std::string decoded;
    Check(reader::DecodeUuDataLine(reader::EncodeUuDataLine(bytes), decoded) ==
          (bytes.empty() ? reader::UuDataLine::Zero : reader::UuDataLine::Bytes));
    Check(decoded == bytes);

    {
        reader::CUuDecoder decoder;
        decoder.SetFileChooser([](const platform::ui::FileDialogRequest& request) -> std::optional<std::string> {
            // The offered name stays inside the folder the user looks at.
            Check(request.file_name.find('/') == std::string::npos && request.file_name != "..");
            if (request.file_name.empty())
                return std::nullopt;
            return (OutputFolder() / request.file_name).string();
        });
        std::size_t at = 0;
        while (at <= text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string_view::npos)
                end = text.size();
            const int answer = decoder.DecodeLine(text.substr(at, end - at));
            Check(answer >= core::kUuGoOn && answer <= core::kUuCancelled);
            if (answer != core::kUuGoOn)
                break;
            at = end + 1;
        }
        decoder.Reset();
    }
    // Nothing half-written is left behind: only complete files, never a temporary one.
    for (const fs::directory_entry& entry : fs::directory_iterator(OutputFolder())) {
        Check(entry.path().filename().string().find(".uu~") == std::string::npos);
        fs::remove_all(entry.path());
    }
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::vector<std::string> seeds = {
        "Hello All,\nbegin 644 cat.txt\n#8V%T\n`\nend\n",
        "begin 644 ../../x\nM86)C9&5F9VAI:FML;6YO<'%R<W1U=G=X>7I!0D-$149'2$E*2TQ-3D]045)3\n`\nend\n",
        "SEEN-BY: 5020/1 5020/2\nbegin 600 a b\n#8V%T\n \nend\n",
        "begin 644 z\n",
        "",
    };
    std::mt19937 rng(20261228);
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    const char kAlphabet[] = "\n `!#M8VT%begin 644 end/..";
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
    fs::remove_all(OutputFolder());
    return 0;
}
#endif

// Fuzz entry of the TIC reader: any bytes as a TIC text, read line by line, and the names it gives checked as
// the TIC manager checks them. With libFuzzer (VESK_LIBFUZZER) this is the fuzz target; otherwise main() runs it
// over seed TICs and a fixed number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "mailproc/tic/tic_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mailproc::TicFile tic = mailproc::ParseTicText(text);
    // What the reader hands up is bounded by its limits, whatever the input says.
    if (tic.description.size() > mailproc::kMaxTicDescriptionLines)
        std::abort();
    for (const std::string* field : {&tic.area, &tic.area_desc, &tic.file, &tic.from, &tic.password})
        if (field->size() > mailproc::kMaxTicLine)
            std::abort();
    for (const std::string& line : tic.description)
        if (line.size() > mailproc::kMaxTicLine)
            std::abort();
    // A name the checks let through never names another folder.
    if (mailproc::IsPlainTicName(tic.file) &&
        (tic.file.find('/') != std::string::npos || tic.file.find("..") != std::string::npos))
        std::abort();
    const std::string clean = mailproc::WithoutControlChars(tic.area_desc);
    for (const char c : clean)
        if (static_cast<unsigned char>(c) < 0x20)
            std::abort();
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::vector<std::string> seeds = {
        "Area FIDO.FILES\r\nOrigin 2:5020/1\r\nFrom 2:5020/1\r\nFile NODELIST.Z24\r\nDesc Weekly nodelist\r\n"
        "LDesc Weekly nodelist\r\nLDesc of zone 2\r\nCrc 1A2B3C4D\r\nPath 2:5020/1 1800000000\r\nPw SECRET\r\n"
        "FirstTimeCheck 6B49D200\r\n",
        "area ../../x\nareadesc a\tb\x01\nfile ..\\..\\y\nfrom\ncrc zz\n",
        std::string("Desc ") + std::string(3000, 'x') + "\r\n",
    };
    std::mt19937 rng(20261227);
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    const char pieces[] = {'\r', '\n', '\t', ' ', '.', '/', '\\', ':', '\0'};
    for (int i = 0; i < rounds; ++i) {
        std::string b = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits && !b.empty(); ++e) {
            switch (rng() % 4) {
            case 0: b[rng() % b.size()] = static_cast<char>(rng()); break;
            case 1: b.resize(rng() % b.size()); break;
            case 2: b.insert(b.begin() + static_cast<long>(rng() % b.size()), pieces[rng() % sizeof pieces]); break;
            default: b += "LDesc " + std::string(rng() % 40, 'z') + "\r\n"; break;
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    }
    return 0;
}
#endif

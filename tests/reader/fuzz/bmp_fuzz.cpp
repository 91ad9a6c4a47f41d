// Fuzz entry of the bitmap reader: any bytes either give a bitmap whose every pixel lies inside the file or no
// bitmap. With libFuzzer (VESK_LIBFUZZER) this is the fuzz target; otherwise main() runs it over the seed files
// of the folder it is given and a fixed number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "reader/multimedia/dib.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<reader::Dib> dib = reader::Dib::FromFile(bytes);
    if (!dib)
        return 0;
    Check(dib->Width() >= 1 && dib->Width() <= reader::Dib::kMaxSide);
    Check(dib->Height() >= 1 && dib->Height() <= reader::Dib::kMaxSide);
    Check(dib->ColorCount() <= reader::Dib::kMaxColors);
    Check(dib->BitsOffset() <= dib->Block().size());
    const std::size_t palette = dib->Palette().size();
    Check(palette >= 1 && palette <= 256);
    const platform::ui::Image image = dib->Pixels();
    Check(image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    const platform::ui::Image half = reader::StretchImage(image, {(image.width + 1) / 2, (image.height + 1) / 2});
    Check(half.pixels.size() == static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height));
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::vector<std::string> seeds;
    if (argc > 2) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[2])) {
            if (entry.path().extension() != ".bmp")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    Check(!seeds.empty());
    std::mt19937 rng(20261228);
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    for (int i = 0; i < rounds; ++i) {
        std::string b = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 6);
        for (int e = 0; e < edits && !b.empty(); ++e) {
            const std::size_t at = rng() % b.size();
            switch (rng() % 5) {
            case 0: b[at] = static_cast<char>(rng()); break;
            case 1: b.resize(at); break;
            // Header fields: sizes, depth, compression and colour count are where the reader can be led astray.
            case 2: {
                const std::size_t field = 14 + rng() % 40;
                b[field < b.size() ? field : at] = static_cast<char>(rng());
                break;
            }
            case 3: b += b.substr(at); break;
            default: b[at] = static_cast<char>(0xFF); break;
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    }
    return 0;
}
#endif

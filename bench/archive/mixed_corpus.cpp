#include "bench/archive/mixed_corpus.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench/archive/mail_corpus.h"

namespace bench {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kTextPool = 24u << 20;

// Sizes: most files are small, a fifth are tens of kilobytes, a few reach a megabyte (log-uniform in each band).
std::uint64_t FileSize(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double band = unit(rng);
    double low = 64;
    double high = 16384;
    if (band >= 0.97) {
        low = 262144;
        high = 1048576;
    } else if (band >= 0.75) {
        low = 16384;
        high = 262144;
    }
    return static_cast<std::uint64_t>(low * std::pow(high / low, unit(rng)));
}

// Fixed 32-byte records of a sorted list: a rising number, a time that moves in small steps, a name from a
// small alphabet, a flag word of a few values and some noise; deflate gets them to about half.
Bytes Records(std::size_t size, std::mt19937_64& rng)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ     ..--0123456789";
    Bytes out;
    out.reserve(size + 32);
    std::uint32_t number = static_cast<std::uint32_t>(rng() % 100000);
    std::uint32_t time = 0x5F000000u + static_cast<std::uint32_t>(rng() % 0x1000000);
    while (out.size() < size) {
        number += 1 + static_cast<std::uint32_t>(rng() % 3);
        time += static_cast<std::uint32_t>(rng() % 600);
        for (std::uint32_t v : {number, time})
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        for (int i = 0; i < 16; ++i)
            out.push_back(static_cast<std::uint8_t>(kAlphabet[rng() % (sizeof kAlphabet - 1)]));
        const std::uint16_t flags = static_cast<std::uint16_t>(1u << (rng() % 4));
        out.push_back(static_cast<std::uint8_t>(flags));
        out.push_back(static_cast<std::uint8_t>(flags >> 8));
        for (int i = 0; i < 6; ++i)
            out.push_back(static_cast<std::uint8_t>(rng()));
    }
    out.resize(size);
    return out;
}

}  // namespace

std::vector<CorpusFile> WriteMixedCorpus(const std::string& dir, const CorpusShape& shape)
{
    namespace fs = std::filesystem;
    std::mt19937_64 rng(shape.seed);
    const Bytes text = MailCorpus(kTextPool, shape.seed);
    std::vector<CorpusFile> files;
    std::size_t total = 0;
    unsigned folder_number = 0;
    std::string folder;
    std::size_t left_in_folder = 0;
    while (total < shape.total_bytes) {
        if (left_in_folder == 0) {
            // Every third folder lies inside the one before it.
            char name[32];
            std::snprintf(name, sizeof name, "area%03u", folder_number);
            folder = folder_number % 3 == 2 && !folder.empty() ? folder + "/" + name : std::string(name);
            ++folder_number;
            fs::create_directories(fs::path(dir) / folder);
            left_in_folder = 20 + rng() % (shape.files_per_folder - 19);
        }
        --left_in_folder;
        const std::size_t size = static_cast<std::size_t>(FileSize(rng));
        const unsigned kind = static_cast<unsigned>(rng() % 20);
        Bytes data;
        const char* ext = ".pkt";
        if (kind < 12) {
            // Mail text: a slice of the pool from anywhere in it.
            const std::size_t at = static_cast<std::size_t>(rng() % (text.size() - size));
            data.assign(text.begin() + static_cast<std::ptrdiff_t>(at),
                        text.begin() + static_cast<std::ptrdiff_t>(at + size));
        } else if (kind < 17) {
            data = Records(size, rng);
            ext = ".dat";
        } else {
            data = RandomCorpus(size, static_cast<std::uint32_t>(rng()));
            ext = ".bin";
        }
        char name[32];
        std::snprintf(name, sizeof name, "f%06zu%s", files.size(), ext);
        const std::string path = folder + "/" + name;
        std::ofstream(fs::path(dir) / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        files.push_back({path, data.size()});
        total += data.size();
    }
    return files;
}

}  // namespace bench

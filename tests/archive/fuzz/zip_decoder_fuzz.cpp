// Fuzz entry of the ZIP-family decoders on their own, from memory (no files): the first byte picks the method
// and the flags, the next four give the unpacked size, the rest is the entry's data.
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "archive/core/arc_error.h"
#include "archive/engines/inflate/zip_decoder.h"

namespace {

struct CountingOut : archive::TArcStream
{
    std::size_t total = 0;
    std::size_t Read(std::uint8_t*, std::size_t) override { return 0; }
    std::size_t Write(const std::uint8_t*, std::size_t n) override
    {
        total += n;
        return n;
    }
    std::int64_t Position() const override { return static_cast<std::int64_t>(total); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    static const std::uint32_t kMethods[] = {0, 1, 2, 3, 4, 5, 6, 8};
    archive::EntryDecodingRecord r;
    r.method = kMethods[data[0] & 7];
    r.flags = static_cast<std::uint16_t>((data[0] >> 3) & 6);  // the implode dictionary and tree bits
    r.unpacked_size =
        (static_cast<std::uint32_t>(data[1]) | (static_cast<std::uint32_t>(data[2]) << 8) |
         (static_cast<std::uint32_t>(data[3]) << 16) | (static_cast<std::uint32_t>(data[4] & 0x0F) << 24));
    r.packed_size = static_cast<std::uint32_t>(size - 5);
    archive::TUnBase u;
    CountingOut out;
    u.m_source_kind = 4;
    u.m_memory_pos = data + 5;
    u.m_memory_end = data + size;
    u.m_output_kind = 1;
    u.m_first_stream = &out;
    try {
        (void)archive::DecompressZipEntry(u, archive::kNoHandle, archive::kNoHandle, r, "fuzz");
    } catch (const archive::E_RAISE&) {
    }
    if (out.total > r.unpacked_size) {
        std::fprintf(stderr, "zip_decoder_fuzz: %zu bytes written for an entry of %u\n", out.total, r.unpacked_size);
        __builtin_trap();
    }
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::mt19937 rng(99);
    for (int i = 0; i < runs; ++i) {
        std::vector<std::uint8_t> in(5 + rng() % 3000);
        for (auto& b : in)
            b = static_cast<std::uint8_t>(rng());
        in[4] &= 0x01;  // sizes up to 128 KB keep the run short
        LLVMFuzzerTestOneInput(in.data(), in.size());
    }
    std::printf("zip_decoder_fuzz: %d inputs\n", runs);
    return 0;
}
#endif

// Fuzz entry of the ZIP-family decoders on their own, from memory (no files): the first byte picks the method
// and the flags, the next four give the unpacked size, the rest is the entry's data. Without libFuzzer the
// driver below makes its own inputs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "archive/core/arc_error.h"
#include "archive/engines/deflate/deflate_channel.h"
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
namespace {

// Sound deflate streams of our own encoder, for mutations that reach deep into the decoder.
class MemoryChannel : public archive::DeflateChannel
{
public:
    explicit MemoryChannel(const std::vector<std::uint8_t>& in) : m_in(in) {}
    std::size_t ReadSource(std::uint8_t* buffer, std::size_t count) override
    {
        const std::size_t n = std::min(count, m_in.size() - m_pos);
        std::memcpy(buffer, m_in.data() + m_pos, n);
        m_pos += n;
        return n;
    }
    void WriteArchive(const std::uint8_t* buffer, std::size_t count) override
    {
        out.insert(out.end(), buffer, buffer + count);
    }
    void ReportProgress(std::int64_t, std::int64_t) override {}
    std::vector<std::uint8_t> out;

private:
    const std::vector<std::uint8_t>& m_in;
    std::size_t m_pos = 0;
};

// An entry of the fuzz input's layout: method 8, the size, a deflate stream of text-like or mixed bytes.
std::vector<std::uint8_t> DeflateEntry(std::mt19937& rng, int level)
{
    static const char* const kWords[] = {"echo", "mail", "the", "node", " ", "\r", "SEEN-BY: 5020/1", "zone"};
    std::vector<std::uint8_t> plain;
    const std::size_t size = 1000 + rng() % 150000;
    while (plain.size() < size) {
        if (rng() % 8 == 0) {
            for (int i = 0; i < 40; ++i)
                plain.push_back(static_cast<std::uint8_t>(rng()));
        } else {
            const char* w = kWords[rng() % 8];
            plain.insert(plain.end(), w, w + std::strlen(w));
        }
    }
    MemoryChannel channel(plain);
    archive::DeflateJob job;
    job.level = level;
    job.bytes_to_read = static_cast<std::int64_t>(plain.size());
    (void)archive::DeflateFile(channel, job);
    std::vector<std::uint8_t> entry = {7, static_cast<std::uint8_t>(plain.size()),
                                       static_cast<std::uint8_t>(plain.size() >> 8),
                                       static_cast<std::uint8_t>(plain.size() >> 16), 0};
    entry.insert(entry.end(), channel.out.begin(), channel.out.end());
    return entry;
}

}  // namespace

// Random inputs of every method, then sound deflate streams with a few bytes changed, cut short or with a
// smaller size than they hold.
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
    const int streams = runs / 100 + 1;
    for (int i = 0; i < streams; ++i) {
        const std::vector<std::uint8_t> sound = DeflateEntry(rng, 1 + i % 9);
        LLVMFuzzerTestOneInput(sound.data(), sound.size());
        for (int m = 0; m < 20; ++m) {
            std::vector<std::uint8_t> in = sound;
            switch (m % 4) {
            case 0: in.resize(5 + rng() % (in.size() - 5)); break;
            case 1:
                in[1] = static_cast<std::uint8_t>(rng());
                in[2] = static_cast<std::uint8_t>(rng() % 4);
                in[3] = 0;
                break;
            default:
                for (unsigned k = 1 + rng() % 4; k > 0; --k)
                    in[5 + rng() % (in.size() - 5)] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                break;
            }
            LLVMFuzzerTestOneInput(in.data(), in.size());
        }
    }
    std::printf("zip_decoder_fuzz: %d random inputs, %d sound deflate streams and %d changed ones\n", runs, streams,
                streams * 20);
    return 0;
}
#endif

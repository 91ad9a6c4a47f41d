// Fuzz entry of the packet reader: any bytes as a packet, read to its end. With libFuzzer (VESK_LIBFUZZER)
// this is the fuzz target; otherwise main() runs it over seed packets and a fixed number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>
#include <vector>

#include "mailproc/packets/packet_reader.h"
#include "tests/mailproc/support/raw_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (bool ignore : {false, true}) {
        mailproc::ByteSource source(std::span<const std::uint8_t>(data, size));
        mailproc::PacketReadOptions options;
        options.ignore_errors = ignore;
        mailproc::PacketReader reader(source, options);
        if (!reader.ReadHeader())
            continue;
        mailproc::PacketMail mail;
        // Every step consumes at least the fixed part, so the loop ends with the bytes.
        while (reader.Next(mail) == mailproc::PacketReader::Step::Mail) {
            if (mail.text.size() > mailproc::kMaxKeptText + 32 || reader.Position() > size)
                std::abort();
        }
    }
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    rawpkt::Header h;
    rawpkt::Message echo;
    echo.text = "AREA:FUZZ\r\x01MSGID: 2:1/2.3 abc\r\x01INTL 1:2/3 4:5/6\rtext\r * Origin: x (2:3/4.5)\r";
    rawpkt::Message net;
    net.text = "\x01"
               "FMPT 1\r\x01TOPT 2\r\x01"
               "CHRS: LATIN-1 2\rhi";
    rawpkt::Message empty;
    const std::vector<std::vector<std::uint8_t>> seeds = {
        rawpkt::Packet(h, {echo, net, empty}),
        rawpkt::Packet(h, {net}, false),
        rawpkt::HeaderBytes(h),
    };
    std::mt19937 rng(20261227);
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
    for (int i = 0; i < rounds; ++i) {
        std::vector<std::uint8_t> b = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits && !b.empty(); ++e) {
            switch (rng() % 4) {
            case 0: b[rng() % b.size()] = static_cast<std::uint8_t>(rng()); break;
            case 1: b.resize(rng() % b.size()); break;
            case 2:
                b.insert(b.begin() + static_cast<long>(rng() % b.size()), static_cast<std::uint8_t>(rng() % 3));
                break;
            default: b[rng() % b.size()] = 0; break;
            }
        }
        LLVMFuzzerTestOneInput(b.data(), b.size());
    }
    return 0;
}
#endif

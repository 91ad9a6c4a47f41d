// Fuzz entry of Hydra's packet reader: any bytes from the line, fed one by one with and without CRC-32 on the
// link, and every packet that comes out read as the FINFO and the INIT it may be. Buffers stay in their bounds
// and names in their lengths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mailer/protocols/hydra/hydra_frame.h"
#include "mailer/protocols/hydra/hydra_info.h"
#include "tests/mailer/fuzz/corpus_driver.h"

namespace {

void Read(const std::uint8_t* data, std::size_t size, bool crc32)
{
    mailer::HydraPacketReader reader;
    for (std::size_t i = 0; i < size; ++i) {
        const mailer::HydraRead r = reader.Feed(data[i], crc32);
        if (reader.Collected() > mailer::kHydraBufferSize)
            std::abort();
        if (r != mailer::HydraRead::Packet && r != mailer::HydraRead::BadCrc)
            continue;
        const mailer::HydraPacket& p = reader.Packet();
        if (p.data.size() > mailer::kHydraBufferSize)
            std::abort();
        const mailer::HydraFileInfo f = mailer::ParseHydraFinfo(p.data);
        if (f.name.size() > mailer::kHydraMaxInfoName)
            std::abort();
        const mailer::HydraInitInfo init = mailer::ParseHydraInit(p.data);
        if (init.prefix.size() > 31)
            std::abort();
        std::int32_t transmit = 0;
        std::int32_t receive = 0;
        mailer::ParseHydraWindows(init.windows, transmit, receive);
        if (transmit < 0 || receive < 0)
            std::abort();
        (void)mailer::HydraRevisionDate(init.app_info);
        (void)mailer::HydraAppText(init.app_info);
        (void)mailer::ParseHydraOptions(init.can);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Read(data, size, false);
    Read(data, size, true);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return fuzzdriver::RunCorpusDriver(argc, argv,
                                       "\x18\x18\x18\x18"
                                       "abcdefgh\r\x11",
                                       LLVMFuzzerTestOneInput);
}
#endif

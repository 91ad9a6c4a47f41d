// Fuzz entry of the EMSI_DAT parser: any bytes as the data of a packet, parsed, its traffic read and its
// password masked. With libFuzzer (VESK_LIBFUZZER) this is the fuzz target; otherwise main() runs it over
// seeds and a fixed number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mailer/emsi/emsi_dat.h"
#include "mailer/emsi/emsi_fields.h"
#include "mailer/emsi/emsi_packets.h"
#include "tests/mailer/fuzz/emsi_fuzz_seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mailer::RemoteSessionData r = mailer::ParseEmsiDat(text);
    if (r.akas.size() > mailer::kMaxRemoteAkas)
        std::abort();
    for (const std::string& aka : r.akas) {
        if (aka.size() > mailer::kMaxAkaText)
            std::abort();
    }
    // Fields come out of the data, so together they are never longer than it.
    if (r.address_field.size() + r.password.size() + r.link_codes.size() + r.compat_codes.size() > size)
        std::abort();
    (void)mailer::GetEmsiTraffic(text);
    (void)mailer::ClassifyEmsi(text);
    (void)r.Refuses();
    (void)mailer::MaskEmsiPassword(text);
    (void)mailer::LogSafeText(text);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return emsifuzz::RunDriver(argc, argv, LLVMFuzzerTestOneInput);
}
#endif

// A stand-in for the archive library: its Pack writes a small file as the archive and reports as many files
// added as VESK_FAKE_PACK_RESULT says, so that what a packer does with a partial result can be seen.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) std::int32_t Pack(const char* archive, const char*, const char*,
                                                                    const char*, const char*)
{
    if (std::FILE* f = std::fopen(archive, "wb")) {
        std::fputs("not a real archive", f);
        std::fclose(f);
    }
    const char* result = std::getenv("VESK_FAKE_PACK_RESULT");
    return result ? std::atoi(result) : 0;
}

extern "C" __attribute__((visibility("default"))) std::int32_t UnPack(const char*, const char*, const char*,
                                                                      const char*, const char*, const char*)
{
    return 1;
}

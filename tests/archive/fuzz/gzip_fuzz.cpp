// Fuzz entry of the gzip extractor: see extractor_fuzz.h.
#include "archive/formats/gzip/un_gzip.h"
#include "tests/archive/fuzz/extractor_fuzz.h"

namespace {

int One(const std::uint8_t* data, std::size_t size)
{
    return extractorfuzz::RunOne<archive::TUnGZip>(data, size, ".gz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return One(data, size);
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return extractorfuzz::Drive(argc, argv, {".gz", ".Z"}, One);
}
#endif

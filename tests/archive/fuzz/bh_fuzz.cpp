// Fuzz entry of the bh extractor: see extractor_fuzz.h.
#include "archive/formats/bh/un_bh.h"
#include "tests/archive/fuzz/extractor_fuzz.h"

namespace {

int One(const std::uint8_t* data, std::size_t size)
{
    return extractorfuzz::RunOne<archive::TUnBh>(data, size, ".bh");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return One(data, size);
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return extractorfuzz::Drive(argc, argv, {".bh"}, One);
}
#endif

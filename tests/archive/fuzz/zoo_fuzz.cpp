// Fuzz entry of the zoo extractor: see extractor_fuzz.h.
#include "archive/formats/zoo/un_zoo.h"
#include "tests/archive/fuzz/extractor_fuzz.h"

namespace {

int One(const std::uint8_t* data, std::size_t size)
{
    return extractorfuzz::RunOne<archive::TUnZoo>(data, size, ".zoo");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return One(data, size);
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return extractorfuzz::Drive(argc, argv, {".zoo"}, One);
}
#endif

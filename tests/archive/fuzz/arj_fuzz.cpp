// Fuzz entry of the arj extractor: see extractor_fuzz.h.
#include "archive/formats/arj/un_arj.h"
#include "tests/archive/fuzz/extractor_fuzz.h"

namespace {

int One(const std::uint8_t* data, std::size_t size)
{
    return extractorfuzz::RunOne<archive::TUnArj>(data, size, ".arj");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return One(data, size);
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return extractorfuzz::Drive(argc, argv, {".arj"}, One);
}
#endif

// Fuzz entry of the arc extractor: see extractor_fuzz.h.
#include "archive/formats/arc/un_arc.h"
#include "tests/archive/fuzz/extractor_fuzz.h"

namespace {

int One(const std::uint8_t* data, std::size_t size)
{
    return extractorfuzz::RunOne<archive::TUnArc>(data, size, ".arc");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return One(data, size);
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return extractorfuzz::Drive(argc, argv, {".arc"}, One);
}
#endif

// Fuzz entry of UnPack over RAR, ACE and cabinet archives: the extractors' pre-scans and our outside libraries
// (and unace behind one of them) read the bytes; nothing may land beside the target, and no temporary or
// private file of the libraries may stay in it. Built for libFuzzer with clang (VESK_FUZZ=ON); otherwise
// main() below runs the seeds of the corpus folder (corpus/arclibs, see its README) and mutations of them.
#include <cstdint>
#include <string>
#include <vector>

#include "archive/export/guarded.h"
#include "archive/export/unpack_call.h"
#include "tests/archive/fuzz/extractor_fuzz.h"

namespace {

int One(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    using extractorfuzz::Box;
    using extractorfuzz::Check;
    const fs::path archive = Box() / "in.dat";
    const fs::path target = Box() / "out" / "deeper";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::int32_t result = archive::Guarded([&] {
        return archive::ExportState::Instance().UnPack(archive.c_str(), target.c_str(), "pw", nullptr, "*", "N");
    });
    (void)result;
    for (const auto& e : fs::directory_iterator(Box()))
        Check(e.path() == archive || e.path().filename() == "out", "a file outside the target");
    for (const auto& e : fs::directory_iterator(Box() / "out"))
        Check(e.path().filename() == "deeper", "a file beside the target");
    std::error_code ec;
    if (fs::exists(target)) {
        for (const auto& e : fs::recursive_directory_iterator(target, ec))
            Check(e.path().filename().string().rfind(".vesk", 0) != 0, "a temporary file left in the target");
    }
    fs::remove_all(Box() / "out", ec);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return One(data, size);
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    return extractorfuzz::Drive(argc, argv, {".rar", ".ace", ".cab"}, One);
}
#endif

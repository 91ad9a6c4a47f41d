#pragma once
// What the tool's fuzz entries share: a scratch folder of their own per process (in memory where /dev/shm can be
// written), a check that ends the run with the entry's name and what failed, and a whole-file read.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace toolfuzz {

// prefix: the folder name before the process id, e.g. "vesk-repair-fuzz-".
inline std::filesystem::path ScratchBox(const std::string& prefix)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    return base / (prefix + std::to_string(getpid()));
}

inline void Check(bool ok, const char* entry, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", entry, what);
        std::abort();
    }
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace toolfuzz

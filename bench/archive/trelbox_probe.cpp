// The archive library as the station uses it, in a process of its own so that its start counts as the peer
// programs' does: loads libtrelbox.so from beside itself, looks the export up by name and calls it once.
//
//   trelbox_probe unpack ARCHIVE DESTDIR     UnPack with mask "*" and ExistsMode "O"; exit 0 when it returns 0
//   trelbox_probe pack ARCHIVE LISTFILE      Pack of the files named in LISTFILE; exit 0 when it packed them

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using UnPackFn = std::int32_t (*)(const char*, const char*, const char*, const char*, const char*, const char*);
using PackFn = std::int32_t (*)(const char*, const char*, const char*, const char*, const char*);

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || (std::strcmp(argv[1], "unpack") != 0 && std::strcmp(argv[1], "pack") != 0)) {
        std::fprintf(stderr, "usage: trelbox_probe unpack ARCHIVE DESTDIR | pack ARCHIVE LISTFILE\n");
        return 2;
    }
    const std::string lib = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libtrelbox.so";
    void* handle = dlopen(lib.c_str(), RTLD_NOW);
    if (handle == nullptr) {
        std::fprintf(stderr, "trelbox_probe: %s\n", dlerror());
        return 2;
    }
    if (std::strcmp(argv[1], "unpack") == 0) {
        auto* unpack = reinterpret_cast<UnPackFn>(dlsym(handle, "UnPack"));
        if (unpack == nullptr)
            return 2;
        const std::int32_t result = unpack(argv[2], argv[3], nullptr, nullptr, "*", "O");
        std::printf("%d\n", result);
        return result == 0 ? 0 : 1;
    }
    auto* pack = reinterpret_cast<PackFn>(dlsym(handle, "Pack"));
    if (pack == nullptr)
        return 2;
    const std::int32_t count = pack(argv[2], nullptr, "atZip", argv[3], nullptr);
    std::printf("%d\n", count);
    return count > 0 ? 0 : 1;
}

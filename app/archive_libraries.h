#pragma once
// The archive library and the three outside archive libraries, loaded by name at start-up and freed at the
// end of the run. A library that does not load leaves its handle empty: the built-in archive path is then
// not there and the external packers do the work; nothing is reported.

#include <array>

#include "platform/win/library.h"

namespace app {

enum class ArchiveLibrary { Trelbox, UnRar, Cabinet, UnAce };
constexpr std::size_t kArchiveLibraryCount = 4;

// The file names, looked for beside the program first.
const char* ArchiveLibraryFileName(ArchiveLibrary which);

class ArchiveLibraries
{
public:
    ArchiveLibraries() = default;
    ~ArchiveLibraries() { FreeAll(); }
    ArchiveLibraries(const ArchiveLibraries&) = delete;
    ArchiveLibraries& operator=(const ArchiveLibraries&) = delete;

    // In the order Trelbox, UnRar, Cabinet, UnAce.
    void LoadAll();
    // In the same order, each only when it is loaded.
    void FreeAll();
    const platform::win::SharedLibrary& Get(ArchiveLibrary which) const;

private:
    std::array<platform::win::SharedLibrary, kArchiveLibraryCount> m_libraries;
};

}  // namespace app

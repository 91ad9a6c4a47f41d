#pragma once
// The archive library and the three outside archive libraries, loaded by name at start-up and freed at the
// end of the run. A library that does not load stays unloaded: the built-in archive path is then not there
// and the external packers do the work; nothing is reported. The archive library's one handle is the one the
// bundle code calls through.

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
    bool IsLoaded(ArchiveLibrary which) const;

private:
    bool m_trelbox = false;  // loaded by this start-up (the handle itself lives with the bundle code)
    std::array<platform::win::SharedLibrary, kArchiveLibraryCount - 1> m_outside;
};

}  // namespace app

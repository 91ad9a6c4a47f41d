#include "app/archive_libraries.h"

namespace app {

const char* ArchiveLibraryFileName(ArchiveLibrary which)
{
    // The outside libraries carry the station's prefix, so that a system library of the same format, with
    // another interface, is never taken for them.
    switch (which) {
    case ArchiveLibrary::Trelbox:
        return "libtrelbox.so";
    case ArchiveLibrary::UnRar:
        return "libvesk-unrar.so";
    case ArchiveLibrary::Cabinet:
        return "libvesk-cabinet.so";
    case ArchiveLibrary::UnAce:
        return "libvesk-unace.so";
    }
    return "";
}

void ArchiveLibraries::LoadAll()
{
    for (std::size_t i = 0; i < kArchiveLibraryCount; ++i)
        (void)m_libraries[i].Load(ArchiveLibraryFileName(static_cast<ArchiveLibrary>(i)));
}

void ArchiveLibraries::FreeAll()
{
    for (auto& library : m_libraries)
        if (library.IsLoaded())
            library.Free();
}

const platform::win::SharedLibrary& ArchiveLibraries::Get(ArchiveLibrary which) const
{
    return m_libraries[static_cast<std::size_t>(which)];
}

}  // namespace app

#include "app/archive_libraries.h"

#include "mailproc/bundles/archive_library.h"

namespace app {

const char* ArchiveLibraryFileName(ArchiveLibrary which)
{
    // The outside libraries carry the station's prefix, so that a system library of the same format, with
    // another interface, is never taken for them.
    switch (which) {
    case ArchiveLibrary::Trelbox: return mailproc::kArchiveLibraryName;
    case ArchiveLibrary::UnRar: return "libvesk-unrar.so";
    case ArchiveLibrary::Cabinet: return "libvesk-cabinet.so";
    case ArchiveLibrary::UnAce: return "libvesk-unace.so";
    }
    return "";
}

void ArchiveLibraries::LoadAll()
{
    m_trelbox = mailproc::LoadArchiveLibrary(ArchiveLibraryFileName(ArchiveLibrary::Trelbox));
    for (std::size_t i = 0; i < m_outside.size(); ++i)
        (void)m_outside[i].Load(ArchiveLibraryFileName(static_cast<ArchiveLibrary>(i + 1)));
}

void ArchiveLibraries::FreeAll()
{
    if (m_trelbox)
        mailproc::FreeArchiveLibrary();
    m_trelbox = false;
    for (auto& library : m_outside)
        if (library.IsLoaded())
            library.Free();
}

bool ArchiveLibraries::IsLoaded(ArchiveLibrary which) const
{
    if (which == ArchiveLibrary::Trelbox)
        return m_trelbox && mailproc::ArchiveLibraryLoaded();
    return m_outside[static_cast<std::size_t>(which) - 1].IsLoaded();
}

}  // namespace app

#pragma once
// The two exports of libtrelbox.so, looked up by name by the station. Every argument is a zero-terminated
// text in the system code page owned by the caller; the library keeps no pointer after a call and hands back
// nothing to free. Calls are taken one at a time.

#include <cstdint>

#if defined(TRELBOX_BUILD)
#define TRELBOX_EXPORT __attribute__((visibility("default")))
#else
#define TRELBOX_EXPORT
#endif

extern "C" {

// Unpacks (or, with ListFile, lists) an archive. 0 only when every selected entry was extracted whole and
// checked; otherwise a small code (11 memory, 12 damaged data, 13 CRC, 14 unsupported type, 15 open or read,
// 16 folder, 17 close, 18 volume chain, 19 write, 21, 22 not found or bad name, 23 password protected,
// 24 missing library) or a raw message number of the library (25101 to 26899).
TRELBOX_EXPORT std::int32_t UnPack(const char* ArchiveName, const char* DestDir, const char* Password,
                                   const char* ListFile, const char* FileMask, const char* ExistsMode);

// Adds files to a ZIP archive (created, or updated by writing the new one beside it and renaming it over
// it). The number of files gathered, when the archive holds every one of them afterwards; otherwise 0, and
// the caller deletes none of them.
TRELBOX_EXPORT std::int32_t Pack(const char* ArchiveName, const char* Password, const char* Reserved,
                                 const char* ListFile, const char* FileList);
}

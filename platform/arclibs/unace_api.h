#pragma once
// The interface of libvesk-unace.so, our ACE library: the archive library binds these exports by name at load
// time and extracts ACE archives through them. One header for both sides: the library implements it, the ACE
// extractor calls it. Plain C records and C linkage, so that the exports are found by their names.
//
// The library stands in front of the unace program (ACE 1.0 archives): without that program on PATH it counts
// as missing. A run: ACEOpenArchive (the record carries the callbacks), then for each entry ACEReadHeader and
// ACEProcessFile (skip, test or extract), and ACECloseArchive. The first entry tested or extracted has unace
// unpack the whole archive into a private folder, from which each entry is read back through the data
// callback and, when extracted, moved to its name.

#include <cstddef>
#include <cstdint>

extern "C" {

// Result codes of the calls.
enum VeskAceResult : std::int32_t {
    kAceOk = 0,
    kAceNoMemory = 1,
    kAceEndOfArchive = 2,  // no further entry
    kAceFileNotFound = 3,
    kAceDiskFull = 4,
    kAceOpenError = 5,
    kAceReadError = 6,  // also: the entry did not come out of unace
    kAceWriteError = 7,
    kAceBadHeader = 8,  // a block that does not hold together
    kAceCrcError = 9,
    kAceUnsupported = 128,  // a method of a later version, a volume set, or an archive whose names leave the target
    kAcePasswordFailed = 131,
    kAceStopped = 255,  // the data callback asked to stop
};

// Operations of ACEProcessFile.
enum VeskAceOperation : std::int32_t {
    kAceSkip = 0,
    kAceTest = 1,
    kAceExtract = 2,
};

enum VeskAceOpenMode : std::uint32_t {
    kAceOpenList = 0,
    kAceOpenExtract = 1,
};

// Header flags as the archive stores them.
constexpr std::uint32_t kAceHeaderFromPrevious = 0x1000;
constexpr std::uint32_t kAceHeaderToNext = 0x2000;
constexpr std::uint32_t kAceHeaderEncrypted = 0x4000;

constexpr std::size_t kAceNameBuffer = 260;

// Result 1 to go on, 0 to stop.
using VeskAceDataProc = std::int32_t (*)(const std::uint8_t* data, std::int32_t size);
// As for RAR: the volume's name in a buffer of buffer_size bytes, mode 1 when the set goes on in it. This
// library reads no volume sets, so it never calls it.
using VeskAceVolumeProc = std::int32_t (*)(char* name_buffer, std::int32_t buffer_size, std::int32_t mode);

struct VeskAceOpenRecord
{
    const char* archive_name = nullptr;  // zero-terminated, in the file system's spelling
    std::uint32_t open_mode = kAceOpenExtract;
    std::uint32_t open_result = 0;  // out
    VeskAceVolumeProc volume_proc = nullptr;
    VeskAceDataProc data_proc = nullptr;
};

struct VeskAceHeaderRecord
{
    char archive_name[kAceNameBuffer];
    char file_name[kAceNameBuffer];  // OEM bytes with "\" between folders; empty with name_too_long
    std::uint32_t flags;             // kAceHeader... bits
    std::uint32_t packed_size;
    std::uint32_t unpacked_size;
    std::uint32_t file_crc;   // CRC-32 as stored (not inverted)
    std::uint32_t file_time;  // DOS date and time
    std::uint32_t method;     // 0 stored, 1 the LZ77 of version 1.0, 2 and up later methods
    std::uint32_t quality;
    std::uint32_t file_attributes;  // DOS bits
    std::uint32_t name_too_long;    // 1: the name does not fit file_name
    std::uint32_t reserved[6];
};
static_assert(offsetof(VeskAceHeaderRecord, file_name) == 260);
static_assert(offsetof(VeskAceHeaderRecord, flags) == 520);
static_assert(offsetof(VeskAceHeaderRecord, packed_size) == 524);
static_assert(offsetof(VeskAceHeaderRecord, unpacked_size) == 528);
static_assert(offsetof(VeskAceHeaderRecord, file_crc) == 532);
static_assert(offsetof(VeskAceHeaderRecord, file_attributes) == 548);

using AceOpenArchiveFn = void* (*)(VeskAceOpenRecord* record);
using AceCloseArchiveFn = std::int32_t (*)(void* handle);
using AceReadHeaderFn = std::int32_t (*)(void* handle, VeskAceHeaderRecord* header);
using AceProcessFileFn = std::int32_t (*)(void* handle, std::int32_t operation, const char* dest_name);
using AceSetPasswordFn = void (*)(void* handle, const char* password);

void* ACEOpenArchive(VeskAceOpenRecord* record);
std::int32_t ACECloseArchive(void* handle);
std::int32_t ACEReadHeader(void* handle, VeskAceHeaderRecord* header);
// dest_name: the file to write (operation kAceExtract).
std::int32_t ACEProcessFile(void* handle, std::int32_t operation, const char* dest_name);
void ACESetPassword(void* handle, const char* password);

}  // extern "C"

// The library's file name, and the program it runs (found on PATH).
constexpr const char* kUnaceLibraryName = "libvesk-unace.so";
constexpr const char* kUnaceProgram = "unace";
// How long unace may take to unpack one archive.
constexpr std::uint32_t kUnaceTimeoutMs = 300 * 1000;

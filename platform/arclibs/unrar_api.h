#pragma once
// The interface of libvesk-unrar.so, our RAR library: the archive library binds these exports by name at
// load time and extracts RAR archives through them. One header for both sides: the library implements it,
// the RAR extractor calls it. Plain C records and C linkage, so that the exports are found by their names.
//
// A run: RAROpenArchive, then RARSetProcessDataProc and RARSetChangeVolProc, then for each entry
// RARReadHeader and RARProcessFile (skip, test or extract), and RARCloseArchive. The data callback receives
// every block of an entry that is tested or extracted; the volume callback is asked for the next volume of a
// set when an entry goes on in it.

#include <cstddef>
#include <cstdint>

extern "C" {

// Result codes of the calls.
enum VeskRarResult : std::int32_t {
    kRarOk = 0,
    kRarEndOfArchive = 10,
    kRarNoMemory = 11,
    kRarBadData = 12,        // a header that does not hold together, or data that fails its checksum
    kRarBadArchive = 13,     // not a RAR archive
    kRarUnknownFormat = 14,  // a layout or method this library does not read
    kRarOpenError = 15,
    kRarCreateError = 16,
    kRarCloseError = 17,
    kRarReadError = 18,
    kRarWriteError = 19,
    kRarBrokenChain = 21,     // the next volume of a set was refused or is not there
    kRarPasswordFailed = 22,  // an encrypted entry, which this library cannot decrypt
    kRarStopped = 255,        // the data callback asked to stop
};

// Operations of RARProcessFile.
enum VeskRarOperation : std::int32_t {
    kRarSkip = 0,
    kRarTest = 1,     // the data goes only to the data callback
    kRarExtract = 2,  // the library writes the file, and hands every block to the data callback too
};

// Modes of the volume callback.
enum VeskRarVolumeMode : std::int32_t {
    kRarVolumeAsk = 0,     // the volume in the buffer is not there: the callback may name another
    kRarVolumeNotify = 1,  // the set goes on in the volume in the buffer
};

// Open modes.
enum VeskRarOpenMode : std::uint32_t {
    kRarOpenList = 0,
    kRarOpenExtract = 1,
};

// Header flags as the archive stores them (version 5 entries are given in the same bits).
constexpr std::uint32_t kRarHeaderFromPrevious = 0x01;
constexpr std::uint32_t kRarHeaderToNext = 0x02;
constexpr std::uint32_t kRarHeaderEncrypted = 0x04;
constexpr std::uint32_t kRarHeaderFolder = 0xE0;

// Host systems (version 5 hosts are given in the numbering of version 4).
constexpr std::uint32_t kRarHostDos = 0;
constexpr std::uint32_t kRarHostWindows = 2;
constexpr std::uint32_t kRarHostUnix = 3;

// How file_name is encoded.
constexpr std::uint32_t kRarNameOem = 0;      // the archive's own bytes, "\" between folders
constexpr std::uint32_t kRarNameUtf8 = 1;     // UTF-8, "\" between folders
constexpr std::uint32_t kRarNameTooLong = 2;  // the name does not fit file_name, which is left empty

constexpr std::size_t kRarNameBuffer = 260;
// The volume callback's buffer holds at least this many bytes, its own size given with it.
constexpr std::size_t kRarVolumeNameBuffer = 4096;

struct VeskRarOpenRecord
{
    const char* archive_name = nullptr;  // zero-terminated, in the file system's spelling
    std::uint32_t open_mode = kRarOpenExtract;
    std::uint32_t open_result = 0;   // out: kRarOk or why the archive does not open
    char* comment_buffer = nullptr;  // not used
    std::uint32_t comment_buffer_size = 0;
};

// Filled by RARReadHeader. Link entries are given as regular files holding their target's text: their size
// and CRC are those of that text.
struct VeskRarHeaderRecord
{
    char archive_name[kRarNameBuffer];  // the volume the entry begins in, cut to fit
    char file_name[kRarNameBuffer];     // see name_encoding
    std::uint32_t flags;                // kRarHeader... bits
    std::uint32_t packed_size;
    std::uint32_t unpacked_size;
    std::uint32_t host_system;  // kRarHost...
    std::uint32_t file_crc;     // CRC-32 of the whole entry as stored (inverted)
    std::uint32_t file_time;    // DOS date and time
    std::uint32_t unpack_version;
    std::uint32_t method;
    std::uint32_t file_attributes;  // DOS bits, or the Unix mode of a Unix host
    std::uint32_t name_encoding;    // kRarName...
    std::uint32_t reserved[6];
};
static_assert(offsetof(VeskRarHeaderRecord, file_name) == 260);
static_assert(offsetof(VeskRarHeaderRecord, flags) == 520);
static_assert(offsetof(VeskRarHeaderRecord, packed_size) == 524);
static_assert(offsetof(VeskRarHeaderRecord, unpacked_size) == 528);
static_assert(offsetof(VeskRarHeaderRecord, host_system) == 532);
static_assert(offsetof(VeskRarHeaderRecord, file_crc) == 536);
static_assert(offsetof(VeskRarHeaderRecord, file_attributes) == 552);

// Result 1 to go on, 0 to stop.
using VeskRarDataProc = std::int32_t (*)(const std::uint8_t* data, std::int32_t size);
// name_buffer holds the volume's name (zero-terminated) and buffer_size bytes in all; the callback may put
// another name there. Result 1 to go on with the name in the buffer, 0 to stop.
using VeskRarVolumeProc = std::int32_t (*)(char* name_buffer, std::int32_t buffer_size, std::int32_t mode);

// The library's exports, and the types the archive library binds them by.
using RarOpenArchiveFn = void* (*)(VeskRarOpenRecord* record);
using RarCloseArchiveFn = std::int32_t (*)(void* handle);
using RarReadHeaderFn = std::int32_t (*)(void* handle, VeskRarHeaderRecord* header);
using RarProcessFileFn = std::int32_t (*)(void* handle, std::int32_t operation, const char* dest_dir,
                                          const char* dest_name);
using RarSetChangeVolProcFn = void (*)(void* handle, VeskRarVolumeProc proc);
using RarSetProcessDataProcFn = void (*)(void* handle, VeskRarDataProc proc);
using RarSetPasswordFn = void (*)(void* handle, const char* password);

void* RAROpenArchive(VeskRarOpenRecord* record);
std::int32_t RARCloseArchive(void* handle);
std::int32_t RARReadHeader(void* handle, VeskRarHeaderRecord* header);
// dest_name, when given, is the file to write; otherwise the entry's name below dest_dir.
std::int32_t RARProcessFile(void* handle, std::int32_t operation, const char* dest_dir, const char* dest_name);
void RARSetChangeVolProc(void* handle, VeskRarVolumeProc proc);
void RARSetProcessDataProc(void* handle, VeskRarDataProc proc);
void RARSetPassword(void* handle, const char* password);

}  // extern "C"

// The library's file name.
constexpr const char* kUnrarLibraryName = "libvesk-unrar.so";

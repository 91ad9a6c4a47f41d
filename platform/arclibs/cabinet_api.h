#pragma once
// The interface of libvesk-cabinet.so, our cabinet library: the archive library binds these exports by name
// at load time and extracts cabinets (stored, MSZIP, LZX and Quantum folders, and sets of cabinets) through
// them. One header for both sides: the library implements it, the CAB extractor calls it. Plain C records and
// C linkage, so that the exports are found by their names.
//
// All file access goes through the caller's file callbacks, and all memory through its allocator. FDICopy
// walks one cabinet and tells the caller about it by notifications: the cabinet's set data, each file that
// begins in it (the caller answers whether and where to write it), the end of each file written, and the next
// cabinet when a file goes on there.

#include <cstddef>
#include <cstdint>

extern "C" {

// Why a call failed (the error record's operation code).
enum VeskCabErrorCode : std::int32_t {
    kCabErrorNone = 0,
    kCabErrorNotFound = 1,  // a cabinet cannot be opened
    kCabErrorNotCabinet = 2,
    kCabErrorUnknownVersion = 3,
    kCabErrorCorrupt = 4,  // headers or data that do not hold together, or data that fails its checksum
    kCabErrorNoMemory = 5,
    kCabErrorMethod = 6,            // a compression method this library does not read
    kCabErrorTarget = 7,            // writing a file failed
    kCabErrorWrongCabinet = 8,      // the next cabinet given is not the next one of the set
    kCabErrorAbort = 9,             // the caller answered a notification with -1
    kCabErrorContinuedFolder = 10,  // a file that begins inside a folder continued from the previous cabinet,
                                    // which this library cannot read
};

struct VeskCabErrorRecord
{
    std::int32_t operation = kCabErrorNone;
    std::int32_t type = 0;        // the system's error number, where one is known
    std::int32_t error_flag = 0;  // 1 when the record holds an error
};

// Open flags the library passes to the open callback.
constexpr std::int32_t kCabOpenWriteOnly = 0x0001;
constexpr std::int32_t kCabOpenReadWrite = 0x0002;
constexpr std::int32_t kCabOpenCreate = 0x0100;
constexpr std::int32_t kCabOpenExclusive = 0x0400;
constexpr std::int32_t kCabOpenBinary = 0x8000;
// Seek origins.
constexpr std::int32_t kCabSeekSet = 0;
constexpr std::int32_t kCabSeekCurrent = 1;
constexpr std::int32_t kCabSeekEnd = 2;

using VeskCabAlloc = void* (*)(std::uint32_t size);
using VeskCabFree = void (*)(void* block);
// A handle, or -1.
using VeskCabOpen = std::intptr_t (*)(const char* name, std::int32_t flags, std::int32_t mode);
// Bytes read or written; fewer (or 0xFFFFFFFF) on failure.
using VeskCabRead = std::uint32_t (*)(std::intptr_t handle, void* buffer, std::uint32_t count);
using VeskCabWrite = std::uint32_t (*)(std::intptr_t handle, const void* buffer, std::uint32_t count);
// 0, or -1.
using VeskCabClose = std::int32_t (*)(std::intptr_t handle);
// The new position, or -1.
using VeskCabSeek = std::int64_t (*)(std::intptr_t handle, std::int64_t distance, std::int32_t origin);

struct VeskCabCabinetInfo
{
    std::uint32_t cabinet_size = 0;
    std::uint16_t folders = 0;
    std::uint16_t files = 0;
    std::uint16_t set_id = 0;
    std::uint16_t cabinet_number = 0;  // in its set, from 0
    std::int32_t has_reserve = 0;
    std::int32_t has_previous = 0;
    std::int32_t has_next = 0;
};

enum VeskCabNotificationType : std::int32_t {
    kCabCabinetInfo = 0,    // name: next cabinet, disk: its disk, path: this cabinet's folder; answer 0 or -1
    kCabPartialFile = 1,    // not sent
    kCabCopyFile = 2,       // name, size, date, time, attributes: answer 0 to skip, -1 to abort, else a handle
                            // that the file's data is written to
    kCabCloseFileInfo = 3,  // the file given handle is whole: answer 1, or -1 to abort
    kCabNextCabinet = 4,    // a file goes on in the cabinet name in folder path (both may be changed within
                            // their buffers); answer 0 to go on, -1 to abort
    kCabEnumerate = 5,      // not sent
};

struct VeskCabNotification
{
    std::int32_t size = 0;
    char* name = nullptr;
    char* disk = nullptr;
    char* path = nullptr;
    void* user = nullptr;
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    std::uint16_t attributes = 0;  // attribute 0x80: the name is UTF-8
    std::uint16_t set_id = 0;
    std::uint16_t cabinet_number = 0;
    std::int32_t folder = 0;  // copy file: the entry's folder index as stored
    std::intptr_t handle = 0;
    std::int32_t error = kCabErrorNone;
    std::int32_t name_buffer_size = 0;  // next cabinet: the room in name and in path
    std::int32_t path_buffer_size = 0;
};

using VeskCabNotify = std::intptr_t (*)(std::int32_t type, VeskCabNotification* notification);

using FdiCreateFn = void* (*)(VeskCabAlloc alloc, VeskCabFree free, VeskCabOpen open, VeskCabRead read,
                              VeskCabWrite write, VeskCabClose close, VeskCabSeek seek, std::int32_t cpu_type,
                              VeskCabErrorRecord* error);
using FdiIsCabinetFn = std::int32_t (*)(void* context, std::intptr_t handle, VeskCabCabinetInfo* info);
using FdiCopyFn = std::int32_t (*)(void* context, const char* cabinet_name, const char* cabinet_path,
                                   std::int32_t flags, VeskCabNotify notify, void* decrypt, void* user);
using FdiDestroyFn = std::int32_t (*)(void* context);

// A context, or null (the error record says why). cpu_type is not used.
void* FDICreate(VeskCabAlloc alloc, VeskCabFree free, VeskCabOpen open, VeskCabRead read, VeskCabWrite write,
                VeskCabClose close, VeskCabSeek seek, std::int32_t cpu_type, VeskCabErrorRecord* error);
// 1 when the file open at handle (at its current position) begins with a cabinet header; 0 otherwise, with
// the error record set only when the file could not be read.
std::int32_t FDIIsCabinet(void* context, std::intptr_t handle, VeskCabCabinetInfo* info);
// The cabinet cabinet_path + cabinet_name; 1 when every file was handled, 0 (the error record says why)
// otherwise. flags and decrypt are not used.
std::int32_t FDICopy(void* context, const char* cabinet_name, const char* cabinet_path, std::int32_t flags,
                     VeskCabNotify notify, void* decrypt, void* user);
std::int32_t FDIDestroy(void* context);

}  // extern "C"

// The library's file name.
constexpr const char* kCabinetLibraryName = "libvesk-cabinet.so";
// The room the library gives a next cabinet's name and folder.
constexpr std::size_t kCabNameBuffer = 4096;

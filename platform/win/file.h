#pragma once
// An open file: the handle of the file layer. Opening takes an access, a share mode and a disposition as the
// callers know them; the share mode is kept between all openers of the file (see share_lock.h), so a second
// opener of a file held "without sharing" gets FileError::SharingViolation, and a file held "shared for reading"
// admits readers only. Reads and writes are plain or positioned; every failure is a FileError.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/win/file_error.h"

namespace platform::win {

enum class FileAccess : unsigned { Read = 1, Write = 2, ReadWrite = 3 };
enum class FileShare : unsigned { None = 0, Read = 1, Write = 2, ReadWrite = 3 };

enum class FileDisposition {
    OpenExisting,      // fails with NotFound when missing
    OpenAlways,        // opens, or creates when missing
    CreateNew,         // fails with AlreadyExists when present
    CreateAlways,      // creates, or empties an existing file
    TruncateExisting,  // empties an existing file; fails when missing
};

struct OpenMode
{
    FileAccess access = FileAccess::Read;
    FileShare share = FileShare::ReadWrite;
    FileDisposition disposition = FileDisposition::OpenExisting;
    bool append = false;      // every write goes to the end, also between processes (logs)
    bool owner_only = false;  // a created file gets mode 0600 (it holds passwords)
    bool no_follow = false;   // a link as the file's own name is refused (fixed names in temporary folders)
};

enum class SeekFrom { Begin, Current, End };

class File
{
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    [[nodiscard]] FileError Open(std::string_view path, const OpenMode& mode);
    bool IsOpen() const { return m_fd >= 0; }
    void Close();

    // Up to size bytes from the current position; done is 0 at the end of the file.
    [[nodiscard]] FileError Read(void* buffer, std::size_t size, std::size_t& done);
    // Exactly size bytes, or the whole read fails (ReadExact of a short file gives FileError::Other).
    [[nodiscard]] FileError ReadExact(void* buffer, std::size_t size);
    // All bytes or a failure.
    [[nodiscard]] FileError Write(const void* data, std::size_t size);
    [[nodiscard]] FileError Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Positioned forms: the current position stays where it is.
    [[nodiscard]] FileError ReadAt(std::uint64_t offset, void* buffer, std::size_t size, std::size_t& done);
    [[nodiscard]] FileError WriteAt(std::uint64_t offset, const void* data, std::size_t size);
    // The pieces one behind the other from the offset, as one write of them all (the hook sees one write).
    [[nodiscard]] FileError WriteAtGathered(std::uint64_t offset,
                                            std::span<const std::span<const std::uint8_t>> pieces);

    [[nodiscard]] FileError Seek(std::int64_t offset, SeekFrom from);
    std::int64_t Position() const;  // -1 when closed
    std::int64_t Size() const;      // -1 when closed
    [[nodiscard]] FileError Truncate(std::uint64_t size);
    [[nodiscard]] FileError Sync();  // data on the disk before a rename publishes it
    // Starts writing the file's data to the disk without waiting for it, so that syncing many files after
    // another waits for all of them at once. Only a speed-up: Sync still makes it durable. Nothing is started
    // while a sync hook is set (see SetFileSyncHook).
    void StartSync();
    // Last access and last write of the open file, seconds since 1970 (UTC).
    [[nodiscard]] FileError SetTimes(std::time_t accessed, std::time_t modified);

    // Whether the path names this open file now: false when nothing is there or another file was put in its place.
    bool IsAt(std::string_view path) const;

    int Descriptor() const { return m_fd; }
    const std::string& SystemName() const { return m_system_path; }

private:
    friend class OutputFolder;
    // folder_fd < 0: the system name is opened as it is; else relative is opened below that folder (see
    // OutputFolder), and the file is known by the system name.
    [[nodiscard]] FileError OpenAt(int folder_fd, const std::string& relative, std::string system_path,
                                   const OpenMode& mode);

    int m_fd = -1;
    int m_share_fd = -1;  // a readable twin of a write-only descriptor, which carries the share marks
    std::string m_system_path;
};

// Test hook: called before every write with the file's system name; a non-zero errno it returns makes the
// write fail with that error (a full disk is ENOSPC). Empty function: writes go through.
void SetFileWriteHook(std::function<int(const std::string& system_path)> hook);
int CheckWriteHook(const std::string& system_path);

// Test and benchmark hook: called before every sync the layer makes (File::Sync, SyncFolder, the atomic file
// writes) with the system name of the file or folder. It returns 0 to sync, kSkipSync to report the sync made
// without making it (benchmarks measure what durability costs), or an errno that makes the sync fail. Empty
// function: every sync is made.
inline constexpr int kSkipSync = -1;
void SetFileSyncHook(std::function<int(const std::string& system_path)> hook);
int CheckSyncHook(const std::string& system_path);
// fsync of a descriptor of the layer through the hook.
[[nodiscard]] FileError SyncDescriptor(int fd, const std::string& system_path);

// Writes all bytes to a descriptor the layer opened itself (a temporary file), through the same hook.
[[nodiscard]] FileError WriteDescriptor(int fd, const std::string& system_path, const void* data, std::size_t size);

}  // namespace platform::win

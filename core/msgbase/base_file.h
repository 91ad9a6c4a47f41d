#pragma once
// The files of the message base as the area database uses them: an open file with positioned reads and writes
// (so concurrent readers never move a writer's position), and the few folder operations around them. Every
// call goes to the platform file layer; the area database holds no other file handles.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace core {

class BaseFile
{
public:
    enum class Mode {
        // Read and write, created when missing; others may open it for reading only (how a running instance
        // keeps its area files, so that a second instance and the base tool see it).
        SharedRead,
        // A new file for writing, emptied when it exists; no other opener.
        CreateExclusive,
        // Reading only; others may read and write.
        ReadOnly,
    };

    ~BaseFile();
    BaseFile(const BaseFile&) = delete;
    BaseFile& operator=(const BaseFile&) = delete;

    // Null when the file cannot be opened in that mode (missing folder, refused by another opener, ...).
    static std::unique_ptr<BaseFile> Open(const std::string& path, Mode mode);

    // Bytes read at the offset (fewer at the end of the file); -1 on an error.
    std::int64_t ReadAt(std::int64_t offset, std::span<std::uint8_t> out) const;
    // Writes all bytes at the offset; false on a short write.
    [[nodiscard]] bool WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Current size in bytes; -1 on an error.
    std::int64_t Size() const;
    // Hands written data to the system; Sync also waits until it is on the disk.
    [[nodiscard]] bool Flush();
    [[nodiscard]] bool Sync();
    // Shortens or extends the file.
    [[nodiscard]] bool Resize(std::int64_t size);
    // A number that identifies the open file while it is open (stored in the running area record).
    int Handle() const { return m_fd; }

private:
    explicit BaseFile(int fd) : m_fd(fd) {}
    int m_fd;
};

// Folder operations on paths of the message base.
namespace basefs {

bool Exists(const std::string& path);
std::int64_t FileSize(const std::string& path);  // -1 when missing
bool IsDirectory(const std::string& path);
[[nodiscard]] bool CreateDirectoryPath(const std::string& path);
// Renames over an existing target (atomic replacement).
[[nodiscard]] bool RenameOver(const std::string& from, const std::string& to);
// Deletes one file; true when it is gone afterwards.
bool DeleteFile(const std::string& path);
// Copies a file over the target through a temporary file beside it; false when the source is missing or the
// copy failed (the target is then unchanged).
[[nodiscard]] bool CopyFileOver(const std::string& from, const std::string& to);
// Writes a whole file: a temporary file in the same folder, synced, renamed over the target.
[[nodiscard]] bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);
// Names (without folder) of the plain files in the folder.
std::vector<std::string> ListFiles(const std::string& folder);
// Joins a folder and a name with one separator.
std::string Join(const std::string& folder, const std::string& name);
// Makes the folder entry of a renamed or created file durable.
void SyncDirectory(const std::string& folder);

}  // namespace basefs

}  // namespace core

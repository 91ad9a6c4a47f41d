#pragma once
// File wrappers of the archive components: raw handles (-1 on failure), positions and sizes, times,
// attributes, folders and the outside-library loader. The one room of the library that reaches the file
// system; it takes paths with "\" or "/".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {
class OutputFolder;
class SharedLibrary;
}  // namespace platform::win

namespace archive {

using ArcHandle = int;
constexpr ArcHandle kNoHandle = -1;

// Reports an open failure (25235 with the file name) to the component that asked.
class ErrorSink
{
public:
    virtual ~ErrorSink() = default;
    virtual void ReportError(const std::string& file_name, const std::string& extended_msg,
                             const std::string& volume_id, std::int32_t code) = 0;
};

// Windows attribute bits, as the components store and compare them.
constexpr std::uint32_t kAttrReadOnly = 0x01;
constexpr std::uint32_t kAttrHidden = 0x02;
constexpr std::uint32_t kAttrSystem = 0x04;
constexpr std::uint32_t kAttrVolumeId = 0x08;
constexpr std::uint32_t kAttrDirectory = 0x10;
constexpr std::uint32_t kAttrArchive = 0x20;

enum class SeekFrom { Begin, Current, End };

ArcHandle OpenInputFile(ErrorSink* sink, const std::string& name);
// replace true: create or truncate; false: create only when new. Never follows a link at the name.
ArcHandle CreateOutputFile(ErrorSink* sink, const std::string& name, bool replace);
// Creates a new file (nothing may stand at the name) for reading and writing, held without sharing.
ArcHandle CreateReadWriteFile(ErrorSink* sink, const std::string& name);
// Opens an existing file for reading and writing, held without sharing.
ArcHandle OpenReadWriteFile(ErrorSink* sink, const std::string& name);
bool CloseFile(ArcHandle handle);
// Bytes read or written; 0 at the end or on failure.
std::size_t ReadFile(ArcHandle handle, void* buffer, std::size_t count);
std::size_t WriteFile(ArcHandle handle, const void* buffer, std::size_t count);
std::int64_t GetFilePos(ArcHandle handle);
bool SeekFile(ArcHandle handle, std::int64_t distance, SeekFrom from);
std::uint32_t GetFileSizeOf(ArcHandle handle);
// The whole size of an open file; -1 on failure.
std::int64_t GetFileSize64(ArcHandle handle);
// Cuts the file to size bytes and puts the file pointer there.
bool TruncateFile(ArcHandle handle, std::int64_t size);
// Puts the file's data on the disk (before a rename makes the file the one that counts).
bool FlushFile(ArcHandle handle);
// Gives target the permission bits of source.
bool CopyFileMode(ArcHandle source, ArcHandle target);
// which: 0 creation (the last status change stands in for it), 1 last write, 2 last access.
bool GetFileDosTime(ArcHandle handle, int which, std::uint32_t& dos_time);
bool SetFileDosTime(ArcHandle handle, std::uint32_t dos_time);
// Whether the name names the open file now (not another one put in its place, nor nothing).
bool IsFileAt(ArcHandle handle, const std::string& name);
// Reads exactly count bytes at offset; false on a short read.
bool ReadAt(ArcHandle handle, std::int64_t offset, void* buffer, std::size_t count);
// The same without moving the file's position or what it has read ahead there: reads here and there in a file
// that is read through in order elsewhere (a look at each entry's record while its list is walked). A window of
// its own keeps what follows for the next such read.
bool ReadAtAside(ArcHandle handle, std::int64_t offset, void* buffer, std::size_t count);
// ReadAt on an open file, for the readers that take a function.
std::function<bool(std::int64_t offset, std::uint8_t* buffer, std::size_t count)> ReaderAt(ArcHandle handle);

bool FileExists(const std::string& name);
bool IsDirectory(const std::string& path);
bool IsExistingDir(const std::string& path);
bool IsWriteableFile(const std::string& path);
// Attributes of a file (-1 when it does not exist); only read-only and directory have a meaning here.
std::int64_t GetFileAttributes(const std::string& path);
bool SetReadOnly(const std::string& path, bool read_only);
bool RenameFile(const std::string& from, const std::string& to);
// Renames from over an existing to in one step: to is never deleted first.
bool ReplaceFile(const std::string& from, const std::string& to);
bool DeleteFile(const std::string& name);
std::string GetTempDirectory();
std::string GetCurrentDir();
// A path that does not begin at the root is taken below the current folder; others stay as they are.
std::string AbsolutePath(const std::string& path);
// The real, absolute form of an existing folder ("" when it cannot be resolved).
std::string RealFolder(const std::string& path);
// Creates a folder with all missing parents; an empty path throws E_RAISE 25156.
bool ForceDirs(const std::string& path);
// Creates the folders of path below the existing folder root, one at a time. False when path does not lie below
// root, or a part of it is a link, is no folder or resolves outside root: nothing is created through a link.
bool ForceDirsInside(const std::string& root, const std::string& path);

// The target folder of an extraction run, held open for the run: the output files and the folders below it are
// made through it, and nothing is reached through a link or outside it, however the folders below change while
// the run goes on (see platform/win/output_folder.h).
class OutputTarget
{
public:
    OutputTarget();
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Holds root, a folder that exists; true at once when it is held under that name already.
    bool Open(const std::string& root);
    void Close();
    // Creates (replace: or empties) the output file whose name is the root's followed by the path below it,
    // with the missing folders on the way. kNoHandle when the name lies outside the root or a link or a file
    // stands on the way.
    ArcHandle CreateFile(ErrorSink* sink, const std::string& name, bool replace);

private:
    std::unique_ptr<platform::win::OutputFolder> m_folder;
    std::string m_root;  // with a backslash at the end, as output names begin
};

// Reads 256 bytes at position: the text to the first zero byte; position advances by its length + 1.
std::string ReadZStringAt(ArcHandle handle, std::int64_t& position);
// n bytes (up to 255) at position, zero bytes as blanks; position advances by n.
std::string ReadFixedStringAt(ArcHandle handle, std::int64_t& position, std::size_t n);
// CRC-32 of the whole file from 0xFFFFFFFF, not inverted; 0xFFFFFFFF when a read fails.
std::uint32_t FileCrc32(ArcHandle handle);

// An outside archive library by file name, looked for in this library's own folder first, then where the
// system looks; null when it does not load.
std::unique_ptr<platform::win::SharedLibrary> LoadArchiveDll(const std::string& name);
// The name the operating system knows a file by, for the outside libraries.
std::string SystemFileName(const std::string& name);

}  // namespace archive

namespace archive {

// What the file system tells of the volume holding a path. Linux volumes carry no label here and every
// volume counts as a fixed disk (drive type 3).
struct VolumeInfo
{
    std::string label;
    std::uint32_t serial = 0;
    std::uint32_t max_name_length = 255;
    std::uint32_t flags = 0;
    std::string file_system;
};
bool GetVolumeInformation(const std::string& root, VolumeInfo& info);
// Drive type of a path's volume: 1 when it does not exist, else 3.
std::uint8_t GetDriveTypeOf(const std::string& root);
bool GetDiskFreeSpace(const std::string& root, std::uint64_t& free_bytes, std::uint64_t& total_bytes,
                      std::uint32_t& bytes_per_block);

}  // namespace archive

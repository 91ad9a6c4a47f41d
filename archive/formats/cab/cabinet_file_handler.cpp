#include "archive/formats/cab/cabinet_file_handler.h"

#include <cerrno>

#include "platform/arclibs/cabinet_api.h"

namespace archive {

namespace {

// The system's last error, or -1 when it gives none.
std::int32_t LastError()
{
    return errno != 0 ? errno : -1;
}

}  // namespace

TStreamCabinetFileHandler::~TStreamCabinetFileHandler()
{
    for (const auto& [id, file] : m_files)
        (void)CloseFile(file);
}

std::intptr_t TStreamCabinetFileHandler::Open(const std::string& name, std::int32_t flags, std::int32_t mode,
                                              std::int32_t& error)
{
    (void)mode;
    errno = 0;
    ArcHandle file = kNoHandle;
    // Sharing is the file layer's: files opened for writing are held without sharing, others share reading.
    if (flags & kCabOpenCreate)
        file = CreateOutputFile(nullptr, name, true);
    else if (flags & (kCabOpenReadWrite | kCabOpenWriteOnly))
        file = OpenReadWriteFile(nullptr, name);
    else
        file = OpenInputFile(nullptr, name);
    if (file == kNoHandle) {
        error = LastError();
        return -1;
    }
    const std::intptr_t id = m_next++;
    m_files[id] = file;
    error = 0;
    return id;
}

ArcHandle TStreamCabinetFileHandler::Find(std::intptr_t handle, std::int32_t& error) const
{
    const auto it = m_files.find(handle);
    if (it == m_files.end()) {
        error = -1;
        return kNoHandle;
    }
    return it->second;
}

std::uint32_t TStreamCabinetFileHandler::Read(std::intptr_t handle, void* buffer, std::uint32_t count,
                                              std::int32_t& error)
{
    const ArcHandle file = Find(handle, error);
    if (file == kNoHandle)
        return 0;
    errno = 0;
    const std::size_t n = ReadFile(file, buffer, count);
    error = n < count && errno != 0 ? errno : 0;
    return static_cast<std::uint32_t>(n);
}

std::uint32_t TStreamCabinetFileHandler::Write(std::intptr_t handle, const void* buffer, std::uint32_t count,
                                               std::int32_t& error)
{
    const ArcHandle file = Find(handle, error);
    if (file == kNoHandle)
        return 0;
    errno = 0;
    const std::size_t n = WriteFile(file, buffer, count);
    error = n < count ? LastError() : 0;
    return static_cast<std::uint32_t>(n);
}

std::int32_t TStreamCabinetFileHandler::Close(std::intptr_t handle, std::int32_t& error)
{
    const ArcHandle file = Find(handle, error);
    if (file == kNoHandle)
        return 0;
    m_files.erase(handle);
    error = CloseFile(file) ? 0 : LastError();
    return 0;
}

std::int64_t TStreamCabinetFileHandler::Seek(std::intptr_t handle, std::int64_t distance, std::int32_t origin,
                                             std::int32_t& error)
{
    const ArcHandle file = Find(handle, error);
    if (file == kNoHandle)
        return 0;
    const SeekFrom from = origin == kCabSeekCurrent ? SeekFrom::Current
                          : origin == kCabSeekEnd   ? SeekFrom::End
                                                    : SeekFrom::Begin;
    errno = 0;
    if (!SeekFile(file, distance, from)) {
        error = LastError();
        return -1;
    }
    error = 0;
    return GetFilePos(file);
}

std::int32_t TStreamCabinetFileHandler::Delete(const std::string& name, std::int32_t& error)
{
    errno = 0;
    error = DeleteFile(name) ? 0 : LastError();
    return 0;
}

}  // namespace archive

#pragma once
// The file callbacks the cabinet library reads and writes through: `TCabinetFileHandler` names the six
// operations, `TStreamCabinetFileHandler` serves them from files of the archive library's file layer, kept in
// a list and found by their handle. Handles are never 0 or 1, which the copy notification gives other
// meanings.

#include <cstdint>
#include <map>
#include <string>

#include "archive/core/arc_file.h"

namespace archive {

class TCabinetFileHandler
{
public:
    virtual ~TCabinetFileHandler() = default;
    // A handle, or -1 with error set.
    virtual std::intptr_t Open(const std::string& name, std::int32_t flags, std::int32_t mode, std::int32_t& error) = 0;
    virtual std::uint32_t Read(std::intptr_t handle, void* buffer, std::uint32_t count, std::int32_t& error) = 0;
    virtual std::uint32_t Write(std::intptr_t handle, const void* buffer, std::uint32_t count, std::int32_t& error) = 0;
    // 0.
    virtual std::int32_t Close(std::intptr_t handle, std::int32_t& error) = 0;
    // The new position.
    virtual std::int64_t Seek(std::intptr_t handle, std::int64_t distance, std::int32_t origin,
                              std::int32_t& error) = 0;
    virtual std::int32_t Delete(const std::string& name, std::int32_t& error) = 0;
};

class TStreamCabinetFileHandler final : public TCabinetFileHandler
{
public:
    TStreamCabinetFileHandler() = default;
    ~TStreamCabinetFileHandler() override;
    TStreamCabinetFileHandler(const TStreamCabinetFileHandler&) = delete;
    TStreamCabinetFileHandler& operator=(const TStreamCabinetFileHandler&) = delete;

    // Flag 0x100 creates; otherwise 2 opens for reading and writing, 1 for writing, else for reading.
    std::intptr_t Open(const std::string& name, std::int32_t flags, std::int32_t mode, std::int32_t& error) override;
    // On an unknown handle: error -1 and 0 bytes.
    std::uint32_t Read(std::intptr_t handle, void* buffer, std::uint32_t count, std::int32_t& error) override;
    std::uint32_t Write(std::intptr_t handle, const void* buffer, std::uint32_t count, std::int32_t& error) override;
    std::int32_t Close(std::intptr_t handle, std::int32_t& error) override;
    std::int64_t Seek(std::intptr_t handle, std::int64_t distance, std::int32_t origin, std::int32_t& error) override;
    std::int32_t Delete(const std::string& name, std::int32_t& error) override;

    std::size_t OpenCount() const { return m_files.size(); }

private:
    ArcHandle Find(std::intptr_t handle, std::int32_t& error) const;

    std::map<std::intptr_t, ArcHandle> m_files;
    std::intptr_t m_next = 2;
};

}  // namespace archive

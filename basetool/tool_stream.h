#pragma once
// Byte streams between which the tool moves mails: an open file or a block of memory, each with a position
// that reads and writes move on.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win/file.h"

namespace basetool {

class ToolStream
{
public:
    virtual ~ToolStream() = default;
    // Up to size bytes from the position; done is less than size only at the end.
    [[nodiscard]] virtual bool Read(void* buffer, std::size_t size, std::size_t& done) = 0;
    [[nodiscard]] virtual bool Write(const void* data, std::size_t size) = 0;
    [[nodiscard]] virtual bool Seek(std::int64_t position) = 0;
    virtual std::int64_t Position() const = 0;
    virtual std::int64_t Size() const = 0;
    [[nodiscard]] virtual bool Truncate(std::int64_t size) = 0;
};

class FileStream final : public ToolStream
{
public:
    explicit FileStream(platform::win::File& file) : m_file(file) {}
    bool Read(void* buffer, std::size_t size, std::size_t& done) override;
    bool Write(const void* data, std::size_t size) override;
    bool Seek(std::int64_t position) override;
    std::int64_t Position() const override { return m_file.Position(); }
    std::int64_t Size() const override { return m_file.Size(); }
    bool Truncate(std::int64_t size) override;

private:
    platform::win::File& m_file;
};

class MemoryStream final : public ToolStream
{
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    bool Read(void* buffer, std::size_t size, std::size_t& done) override;
    bool Write(const void* data, std::size_t size) override;
    bool Seek(std::int64_t position) override;
    std::int64_t Position() const override { return static_cast<std::int64_t>(m_position); }
    std::int64_t Size() const override { return static_cast<std::int64_t>(m_bytes.size()); }
    bool Truncate(std::int64_t size) override;
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

// Exactly size bytes from the source's position to the destination's; false when the source holds fewer or a
// read or write fails.
[[nodiscard]] bool CopyBytes(ToolStream& from, ToolStream& to, std::int64_t size);

}  // namespace basetool
